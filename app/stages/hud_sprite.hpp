#pragma once

#include "engine/graphics/sprite_instance.hpp"

#include <cstdint>

// Every HUD picture is set up the same way: its texture, where its centre sits on the
// 1024 x 768 screen, and its draw priority (a lower number is drawn later, on top).

/// Gives sprite its picture, its screen position and its priority.
void PlaceHudSprite(Karst::DirectX::Sprite::Instance& sprite, const char* texture, const glm::vec3& position,
                    std::int32_t priority);

/*
 * Loads a HUD sprite's texture, then sets its position and 2-D priority.
 */
#include "app/stages/hud_sprite.hpp"

void PlaceHudSprite(Karst::DirectX::Sprite::Instance& sprite, const char* texture, const glm::vec3& position,
                    std::int32_t priority) {
    sprite.Load(texture);
    sprite.SetPosition(position);
    sprite.priority2D = priority;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Karst::Interface {
class DrawableInstance;
}

// A flip-book for a board or sprite: sequences of picture files swapped into the drawable at a
// fixed number of draws per picture (effects, the bike, the assistant's bubble). The sequences
// come from a folder holding "TypeData.csv", which names one sub-folder per sequence, and in
// each sub-folder "AnimeData.csv", which names its pictures in order.
namespace Karst::DirectX::Texture {

class Resource;

/// Draws per picture of a newly loaded sequence; the files carry no timing.
inline constexpr std::uint32_t kDefaultFramesPerImage = 5;

struct TextureAnimation {
    std::uint32_t framesPerImage = kDefaultFramesPerImage;
    /// The full path of every picture, in order.
    std::vector<std::string> imagePaths;
    /// The pictures held from the texture cache while the sequence is selected, one per path.
    std::vector<Resource*> textures;
    /// When false the sequence stops on its last picture.
    bool loop = true;
};

class AnimeController {
public:
    AnimeController() = default;
    /// Lets go of the selected sequence's pictures.
    virtual ~AnimeController();
    AnimeController(const AnimeController&) = delete;
    AnimeController& operator=(const AnimeController&) = delete;

    /// One draw's step: gives owner the picture the selected sequence shows at frameCounter (if
    /// owner does not show it already) and counts the draw. A looping sequence of n pictures of
    /// f draws each starts again after n × f + 1 draws. False when there is nothing to show.
    virtual bool Advance(Interface::DrawableInstance& owner);
    /// Appends the sequences of folderPath. The first call that finds any selects the first
    /// sequence, holds its pictures in the texture cache and restarts the counter; later calls
    /// keep the selection. Names are read up to their first blank.
    virtual void LoadFolder(const std::string& folderPath);
    /// Pictures in the selected sequence; 0 before any sequence was selected.
    std::size_t CelCount() const { return current != nullptr ? current->imagePaths.size() : 0; }

    /// Draws since the selected sequence started; owners write 0 to restart it.
    std::int32_t frameCounter = 0;
    /// Every loaded sequence, in load order.
    std::vector<std::unique_ptr<TextureAnimation>> animations;
    /// The selected sequence, or null before any was loaded.
    TextureAnimation* current = nullptr;
    /// No sequence has been selected yet.
    bool unselected = true;

private:
    void SelectFirst();
    static void ReleaseTextures(TextureAnimation& animation);
};

} // namespace Karst::DirectX::Texture

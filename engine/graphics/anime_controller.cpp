#include "engine/graphics/anime_controller.hpp"

#include "engine/data/csv_table.hpp"
#include "engine/graphics/drawable_instance.hpp"
#include "engine/graphics/texture_resource_manager.hpp"

#include <algorithm>
#include <cctype>

namespace Karst::DirectX::Texture {
namespace {

constexpr const char* kSequenceListName = "/TypeData.csv";
constexpr const char* kPictureListName = "/AnimeData.csv";
constexpr std::int32_t kNameColumn = 0;

/// The text up to its first blank: list cells keep trailing spaces that file names never have.
std::string FirstWord(const std::string& text) {
    const auto blank = std::ranges::find_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return std::string(text.begin(), blank);
}

} // namespace

AnimeController::~AnimeController() {
    if (current != nullptr) {
        ReleaseTextures(*current);
    }
}

bool AnimeController::Advance(Interface::DrawableInstance& owner) {
    if (current == nullptr || current->imagePaths.empty()) {
        return false;
    }
    // A sequence set to 0 draws per picture would never move on; one draw is the least.
    const auto framesPerImage =
        static_cast<std::int64_t>(std::max<std::uint32_t>(current->framesPerImage, 1));
    const auto imageCount = static_cast<std::int64_t>(current->imagePaths.size());
    const std::int64_t cycle = imageCount * framesPerImage;
    const std::int64_t counter = std::max<std::int64_t>(frameCounter, 0);
    const std::int64_t image = std::min(counter / framesPerImage, imageCount - 1);
    const std::string& path = current->imagePaths[static_cast<std::size_t>(image)];
    if (owner.resourceName.find(path) == std::string::npos) {
        owner.Load(path);
    }
    if (current->loop && counter + 1 > cycle) {
        frameCounter = 0;
    } else {
        // A stopped sequence stays on its last picture; the counter need not run on for ever.
        frameCounter = static_cast<std::int32_t>(std::min(counter + 1, cycle + 1));
    }
    return true;
}

void AnimeController::LoadFolder(const std::string& folderPath) {
    const CsvTable sequences(folderPath + kSequenceListName);
    for (std::int32_t row = 0; row < sequences.rowCount; ++row) {
        const std::string name = FirstWord(sequences.Cell(row, kNameColumn).text);
        if (name.empty()) {
            continue;
        }
        auto animation = std::make_unique<TextureAnimation>();
        const std::string subFolder = folderPath + "/" + name;
        const CsvTable pictures(subFolder + kPictureListName);
        for (std::int32_t picture = 0; picture < pictures.rowCount; ++picture) {
            const std::string file = FirstWord(pictures.Cell(picture, kNameColumn).text);
            if (!file.empty()) {
                animation->imagePaths.push_back(subFolder + "/" + file);
            }
        }
        animations.push_back(std::move(animation));
    }
    if (unselected && !animations.empty()) {
        if (current != nullptr) {
            ReleaseTextures(*current);
        }
        SelectFirst();
        current->loop = true;
        unselected = false;
        frameCounter = 0;
    }
}

void AnimeController::SelectFirst() {
    current = animations.front().get();
    ResourceManager* cache = ResourceManager::Instance();
    if (cache == nullptr || !current->textures.empty()) {
        return;
    }
    // Held for as long as the sequence is selected, so changing pictures never reads a file.
    current->textures = cache->AcquireEach(current->imagePaths);
}

void AnimeController::ReleaseTextures(TextureAnimation& animation) {
    // Only what was taken is given back: without a cache at selection nothing was.
    if (ResourceManager* cache = ResourceManager::Instance()) {
        for (std::size_t i = 0; i < animation.textures.size() && i < animation.imagePaths.size(); ++i) {
            cache->Release(animation.imagePaths[i]);
        }
    }
    animation.textures.clear();
}

} // namespace Karst::DirectX::Texture

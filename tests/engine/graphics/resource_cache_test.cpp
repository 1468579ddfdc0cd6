/*
 * Exercises the use-counted resource cache: a key not yet held is made into a resource, later
 * acquisitions of it raise its count, and the release that brings the count to zero deletes it.
 * The first tests run on FileCache, whose creation hooks record what the cache asks for and hand
 * back FileResource objects that count how many are alive. The later ones run the texture cache on
 * small pictures written to a temporary folder, with a headless device, a recording device or
 * none. Lists loaded from CSV files go through the same cache, under names instead of paths.
 */
#include "engine/graphics/drawable_resource.hpp"
#include "engine/graphics/resource_manager.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/platform/stop_request.hpp"
#include "graphics_test_support.hpp"
#include "tests/support/temp_folder.hpp"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// A resource that remembers the file it was made from.
class FileResource final : public Karst::Interface::DrawableResource {
public:
    // Counting constructions against destructions lets a test see that a resource was deleted
    // without touching a pointer to it.
    explicit FileResource(std::string path_) : path(std::move(path_)) { ++alive; }
    ~FileResource() override { --alive; }
    void Draw() override {}

    const std::string path;
    // Shared by every test in the program, so a test that checks it sets it to 0 before making its
    // cache.
    inline static int alive = 0;
};

/// A cache that makes a FileResource per load and counts the loads, and the batches they came in.
class FileCache final : public Karst::Interface::ResourceManager<FileResource*> {
public:
    // One entry per CreateResource call, in order, including the calls CreateResources makes.
    std::vector<std::string> loads;
    // Holds the paths as the cache asked for them, even when batchLimit cuts the making short.
    std::vector<std::vector<std::string>> batches;
    /// The most files a batch makes before it stops, as a stop request would make it.
    std::size_t batchLimit = 100;

protected:
    std::unique_ptr<FileResource> CreateResource(const std::string& path) override {
        loads.push_back(path);
        return std::make_unique<FileResource>(path);
    }
    // The result may be shorter than paths, but entry i belongs to paths[i]: with a limit of 1,
    // three paths give only the first one's resource. The default limit is above any list used
    // here.
    std::vector<std::unique_ptr<FileResource>> CreateResources(const std::vector<std::string>& paths) override {
        batches.push_back(paths);
        std::vector<std::unique_ptr<FileResource>> made;
        for (std::size_t i = 0; i < paths.size() && i < batchLimit; ++i) {
            made.push_back(CreateResource(paths[i]));
        }
        return made;
    }
};

/// Each step is "A key" (Acquire), "R key" (Release, its result appended to the log) or "X" (ReleaseAll).
struct CountingCase {
    std::string name;
    std::vector<std::string> steps;
    std::map<std::string, int> expectedCounts; // every cached key and its use count
    std::vector<std::string> expectedReleaseResults;
    // Counts loads and not distinct keys: acquire, release and acquire again of a.png gives 2.
    int expectedLoads;
};

void PrintTo(const CountingCase& counting, std::ostream* out) {
    *out << counting.name;
}

class CacheCounting : public ::testing::TestWithParam<CountingCase> {};

TEST_P(CacheCounting, UsersAreCountedAndTheLastReleaseDeletes) {
    const CountingCase& counting = GetParam();
    FileResource::alive = 0;
    {
        // The inner block destroys the cache before the last check of alive.
        FileCache cache;
        std::vector<std::string> releaseResults;
        for (const std::string& step : counting.steps) {
            // "A a.png" gives "a.png". The step "X" is one character long, and substr(2) on it
            // would throw, hence the length check.
            const std::string key = step.size() > 2 ? step.substr(2) : std::string();
            if (step[0] == 'A') {
                FileResource* acquired = cache.Acquire(key);
                EXPECT_EQ(acquired, cache.Find(key)) << "Acquire gives the cached object";
            } else if (step[0] == 'R') {
                releaseResults.push_back(cache.Release(key) ? "true" : "false");
            } else {
                cache.ReleaseAll();
            }
        }
        std::map<std::string, int> counts;
        // Copied into a std::map so the comparison does not depend on the order in which the cache
        // walks its entries.
        for (const auto& [key, resource] : cache.Cache()) {
            counts[key] = resource->useCount;
        }
        EXPECT_EQ(counts, counting.expectedCounts);
        EXPECT_EQ(releaseResults, counting.expectedReleaseResults);
        EXPECT_EQ(static_cast<int>(cache.loads.size()), counting.expectedLoads);
        // Each cached key has its own object, so a resource dropped from the cache but never
        // deleted would make alive the larger number.
        EXPECT_EQ(FileResource::alive, static_cast<int>(counting.expectedCounts.size()))
            << "deleted resources are gone";
    }
    EXPECT_EQ(FileResource::alive, 0) << "the cache deletes what it still holds when it goes";
}

// Release answers true whenever the key was cached, not only when it deletes: acquiring twice and
// releasing three times takes the count through 1, 2, 1 and 0, then finds nothing and answers
// false. The case names contain spaces, which GoogleTest does not accept in test names, so the
// tests are numbered and PrintTo shows which case it was.
INSTANTIATE_TEST_SUITE_P(
    ResourceCache, CacheCounting,
    ::testing::Values(
        CountingCase{
            "twice acquired is one object counted twice", {"A a.png", "A a.png"}, {{"a.png", 2}}, {}, 1},
        CountingCase{"two releases delete it and a third is refused",
                     {"A a.png", "A a.png", "R a.png", "R a.png", "R a.png"},
                     {},
                     {"true", "true", "false"},
                     1},
        CountingCase{"a released key is loaded afresh",
                     {"A a.png", "R a.png", "A a.png"},
                     {{"a.png", 1}},
                     {"true"},
                     2},
        CountingCase{"keys are exact bytes",
                     {"A a.png", "A A.png", "A ./a.png"},
                     {{"./a.png", 1}, {"A.png", 1}, {"a.png", 1}},
                     {},
                     3},
        CountingCase{"ReleaseAll deletes whatever the counts",
                     {"A a.png", "A a.png", "A b.png", "X", "R a.png"},
                     {},
                     {"false"},
                     2},
        CountingCase{"a release of an unknown key changes nothing",
                     {"A a.png", "R b.png"},
                     {{"a.png", 1}},
                     {"false"},
                     1}));

TEST(AcquiringEach, CountsEveryKeyAsAcquiringItAloneWouldAndLoadsTheMissingOnesInOneBatch) {
    FileResource::alive = 0;
    FileCache cache;
    // Goes through CreateResource alone, so held.png comes first in loads and appears in no batch.
    cache.Acquire("held.png");
    // held.png is already cached and a.png is named twice, so only a.png and b.png are missing.
    // The counts end at 1 + 1 = 2 for held.png, 2 for a.png and 1 for b.png.
    const std::vector<std::string> keys{"a.png", "held.png", "b.png", "a.png"};
    const std::vector<FileResource*> acquired = cache.AcquireEach(keys);
    // Stops the test on a wrong size, because the loop below indexes acquired by the positions in
    // keys.
    ASSERT_EQ(acquired.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(acquired[i], cache.Find(keys[i])) << keys[i];
    }
    std::map<std::string, int> counts;
    for (const auto& [key, resource] : cache.Cache()) {
        counts[key] = resource->useCount;
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"a.png", 2}, {"b.png", 1}, {"held.png", 2}}));
    EXPECT_EQ(cache.batches, (std::vector<std::vector<std::string>>{{"a.png", "b.png"}}))
        << "a key already cached or named twice is loaded once at most";
    EXPECT_EQ(cache.loads, (std::vector<std::string>{"held.png", "a.png", "b.png"}));

    // Four releases undo the four acquisitions: a.png and b.png fall to 0 and are deleted,
    // held.png falls from 2 to 1.
    for (const std::string& key : keys) {
        EXPECT_TRUE(cache.Release(key));
    }
    EXPECT_EQ(cache.Cache().size(), 1u) << "releasing what was acquired leaves only the earlier user's";
}

TEST(AcquiringEach, KeysABatchLeftUnmadeAreLoadedOneByOne) {
    FileCache cache;
    cache.batchLimit = 1; // a stop request came after the first file
    // The batch gives back only a.png, so b.png and c.png must come from single CreateResource
    // calls, and the results must still line up with the keys.
    const std::vector<FileResource*> acquired = cache.AcquireEach({"a.png", "b.png", "c.png"});
    ASSERT_EQ(acquired.size(), 3u);
    EXPECT_EQ(acquired[2]->path, "c.png");
    EXPECT_EQ(cache.loads, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    // Loading a key outside the batch must not count its user a second time.
    for (const auto& [key, resource] : cache.Cache()) {
        EXPECT_EQ(resource->useCount, 1) << key;
    }
}

class ResourceLists : public ::testing::Test {
protected:
    TempFolder folder;
    // FileCache makes a resource from the path alone, so the files a list names need not exist;
    // only the list itself is written to the folder.
    FileCache cache;
};

TEST_F(ResourceLists, EachRowIsLoadedFromItsFileUnderItsNameWithOneUserNobodyOwns) {
    // The first line holds the column names and the second their types, so resources start on the
    // third.
    const auto list = folder.Write("list.csv", "Name,File\nstring,string\nPlayer,Resource/Model/player.x\n"
                                               "Enemy,Resource/Model/enemy.x\n");
    cache.LoadList(list.string());
    EXPECT_EQ(cache.loads, (std::vector<std::string>{"Resource/Model/player.x", "Resource/Model/enemy.x"}));
    ASSERT_NE(cache.Find("Player"), nullptr);
    EXPECT_EQ(cache.Find("Player")->path, "Resource/Model/player.x");
    EXPECT_EQ(cache.Find("Player")->useCount, 1);

    // A drawable takes it and lets go: the list's own count keeps it cached.
    cache.Acquire("Player");
    // Answers true although nothing is deleted: the count goes from 2 back to the list's own 1.
    EXPECT_TRUE(cache.Release("Player"));
    ASSERT_NE(cache.Find("Player"), nullptr);
    EXPECT_EQ(cache.Find("Player")->useCount, 1);
    EXPECT_EQ(cache.loads.size(), 2u) << "the name is never read as a file path";

    // Drops the entry in spite of the list's count, which no single user would release.
    cache.ReleaseAll();
    EXPECT_TRUE(cache.Cache().empty());
}

TEST_F(ResourceLists, ANameAlreadyCachedKeepsItsResourceAndNothingIsLoadedForIt) {
    const auto first = folder.Write("first.csv", "Name,File\nstring,string\nBoard,a.png\n");
    const auto second = folder.Write("second.csv", "Name,File\nstring,string\nBoard,b.png\nOther,c.png\n");
    cache.LoadList(first.string());
    FileResource* original = cache.Find("Board");
    cache.LoadList(second.string());
    // A replacement could be given the old object's address, so the path is compared as well as
    // the pointer.
    EXPECT_EQ(cache.Find("Board"), original);
    EXPECT_EQ(cache.Find("Board")->path, "a.png");
    EXPECT_EQ(cache.loads, (std::vector<std::string>{"a.png", "c.png"}));
}

// The child reports through its exit code: 0 only when one file was loaded, First is cached and
// Second is not. So the resource being made when the stop arrives is still kept. The handlers go
// in first, because SIGTERM's default action would end the child by signal and not with code 0.
TEST_F(ResourceLists, AStopRequestedDuringALoadLeavesTheRestOfTheListUnloaded) {
    const auto list =
        folder.Write("list.csv", "Name,File\nstring,string\nFirst,a.png\nSecond,b.png\nThird,c.png\n");
    // In a child process: the stop request cannot be taken back.
    EXPECT_EXIT(
        {
            Karst::Platform::InstallStopRequestHandlers();
            class StoppedWhileLoadingCache final : public Karst::Interface::ResourceManager<FileResource*> {
            public:
                // Only CreateResource is overridden, so it is the base class's own loading that
                // has to stop after the first file.
                int loads = 0;

            protected:
                std::unique_ptr<FileResource> CreateResource(const std::string& path) override {
                    ++loads;
                    // raise returns only after the handler has run, so the request already stands
                    // when this resource is handed back.
                    std::raise(SIGTERM); // Ctrl+C or a logout while the first picture decodes
                    return std::make_unique<FileResource>(path);
                }
            } stopped;
            stopped.LoadList(list.string());
            std::exit(stopped.loads == 1 && stopped.Find("First") != nullptr &&
                              stopped.Find("Second") == nullptr
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ResourceLists, AMissingListLoadsNothing) {
    cache.LoadList((folder.path / "absent.csv").string());
    EXPECT_TRUE(cache.Cache().empty());
    EXPECT_TRUE(cache.loads.empty());
}

TEST_F(ResourceLists, ARowWithoutAFileIsRefusedAndABlankLineSilentlySkipped) {
    // Rows are counted from the first line after the types: Good is row 1, Lonely without a file
    // is row 2 and the blank line is row 3.
    const auto list = folder.Write("list.csv", "Name,File\nstring,string\nGood,good.png\nLonely\n\n");
    ::testing::internal::CaptureStderr();
    cache.LoadList(list.string());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache.loads, (std::vector<std::string>{"good.png"}));
    EXPECT_EQ(cache.Find("Lonely"), nullptr);
    EXPECT_EQ(cache.Find(""), nullptr) << "no resource under an empty name";
    EXPECT_NE(said.find("row 2"), std::string::npos) << said;
    EXPECT_EQ(said.find("row 3"), std::string::npos) << "a blank line is no mistake worth a word: " << said;
}

/// The texture cache over a headless device.
class TextureCache : public ::testing::Test {
protected:
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    // Bound to an object inside services, so services must be declared before it: members are
    // initialised in the order of their declaration.
    Karst::DirectX::Texture::ResourceManager& cache = *services.textures;
    TempFolder folder;
};

TEST_F(TextureCache, AMissingPictureIsCachedWithoutTextureOrInformationAndWithoutAWord) {
    using Karst::DirectX::Texture::ImageInfo;
    ImageInfo info;
    // A value the call has to overwrite, so the 0 expected below shows that info was reset and not
    // left alone.
    info.width = 99;
    ::testing::internal::CaptureStderr();
    auto* resource = cache.AcquireWithInfo((folder.path / "missing.png").string(), info);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->texture, Karst::Platform::kNoTexture);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 0);
    EXPECT_EQ(info.fileFormat, Karst::DirectX::Texture::ImageFileFormat::Unknown);
    EXPECT_EQ(cache.Find((folder.path / "missing.png").string()), resource) << "kept all the same";
}

TEST_F(TextureCache, APictureBecomesATextureOfItsOwnSizeWithItsInformation) {
    const std::string path = WritePlainPicture(folder.path / "pic.png", 48, 20, {10, 20, 30, 255});
    Karst::DirectX::Texture::ImageInfo info;
    auto* resource = cache.AcquireWithInfo(path, info);
    EXPECT_NE(resource->texture, Karst::Platform::kNoTexture);
    EXPECT_EQ(info.width, 48);
    EXPECT_EQ(info.height, 20);
    EXPECT_EQ(info.depth, 1);
    EXPECT_EQ(info.mipLevels, 1);
    EXPECT_EQ(info.format, Karst::DirectX::Texture::PixelFormat::A8R8G8B8);
    EXPECT_EQ(info.fileFormat, Karst::DirectX::Texture::ImageFileFormat::Png);

    // Starts out fresh, so the width of 48 can only come from what the cache kept with the
    // resource. Both calls count as users, which makes the use count 2.
    Karst::DirectX::Texture::ImageInfo again;
    EXPECT_EQ(cache.AcquireWithInfo(path, again), resource);
    EXPECT_EQ(again.width, 48) << "a cached picture still reports its information";
    EXPECT_EQ(resource->useCount, 2);
}

TEST_F(TextureCache, AListLongerThanOneBatchGivesEveryNameItsOwnPictureAndTheFirstRowOfANameWins) {
    // More pictures than the machine has cores, so they are decoded in several batches.
    std::string rows = "Name,File\nstring,string\n";
    // Each picture has its own width, 10 to 18, so a resource that was given another row's picture
    // shows by its width.
    for (int i = 0; i < 9; ++i) {
        rows += "P" + std::to_string(i) + "," +
                WritePlainPicture(folder.path / (std::to_string(i) + ".png"), 10 + i, 5, {1, 2, 3, 255}) +
                "\n";
    }
    // The second P3 row names 0.png, which is 10 wide; P3 must keep the 13 of its first row.
    rows +=
        "Missing," + (folder.path / "none.png").string() + "\nP3," + (folder.path / "0.png").string() + "\n";
    cache.LoadList(folder.Write("list.csv", rows).string());
    for (int i = 0; i < 9; ++i) {
        const auto* resource = cache.Find("P" + std::to_string(i));
        ASSERT_NE(resource, nullptr) << i;
        EXPECT_NE(resource->texture, Karst::Platform::kNoTexture) << i;
        EXPECT_EQ(resource->imageInfo.width, 10 + i) << "P" << i << " shows its own picture";
        EXPECT_EQ(resource->useCount, 1);
    }
    // A row whose file is absent still gets an entry, only without a texture.
    ASSERT_NE(cache.Find("Missing"), nullptr);
    EXPECT_EQ(cache.Find("Missing")->texture, Karst::Platform::kNoTexture);
}

TEST_F(TextureCache, PicturesAcquiredTogetherAreEachTheirOwnAndCountedOnce) {
    // More pictures than the machine has cores, so they are decoded on several threads in turn.
    std::vector<std::string> paths;
    // The widths tell the pictures apart, so results returned in the order the threads finished,
    // not in the order of paths, would fail the width check.
    for (int i = 0; i < 9; ++i) {
        paths.push_back(WritePlainPicture(folder.path / (std::to_string(i) + ".png"), 10 + i, 5, {1, 2, 3, 255}));
    }
    const auto acquired = cache.AcquireEach(paths);
    ASSERT_EQ(acquired.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_NE(acquired[i]->texture, Karst::Platform::kNoTexture) << i;
        EXPECT_EQ(acquired[i]->imageInfo.width, 10 + static_cast<int>(i)) << "picture " << i << " is its own";
        EXPECT_EQ(acquired[i]->useCount, 1);
    }
}

TEST(TextureCacheWithoutDevice, LoadsThePicturesInformationButMakesNoTexture) {
    TempFolder folder;
    const std::string path = WritePlainPicture(folder.path / "pic.png", 8, 4, {1, 2, 3, 255});
    // Made without a device: the picture is still decoded, so its size is known, but there is
    // nothing to make a texture on.
    Karst::DirectX::Texture::ResourceManager cache;
    Karst::DirectX::Texture::ImageInfo info;
    const auto* resource = cache.AcquireWithInfo(path, info);
    EXPECT_EQ(resource->texture, Karst::Platform::kNoTexture);
    EXPECT_EQ(info.width, 8);
}

TEST(TextureCacheOnRecordingDevice, ReleasingTheLastUserDestroysTheTexture) {
    auto owned = std::make_unique<RecordingDevice>();
    // Taken before the pointer is moved away. Moving a unique_ptr leaves the device where it is,
    // so the reference holds for as long as services owns it.
    RecordingDevice& device = *owned;
    GraphicsServices services(std::move(owned));
    TempFolder folder;
    const std::string path = WritePlainPicture(folder.path / "pic.png", 4, 4, {1, 2, 3, 255});
    // The id is copied out now, because the last release deletes the resource that holds it.
    const auto texture = services.textures->Acquire(path)->texture;
    services.textures->Acquire(path);
    services.textures->Release(path);
    // The first of two releases only lowers the count from 2 to 1; the texture goes with the
    // second, and exactly once.
    EXPECT_TRUE(device.destroyedTextures.empty());
    services.textures->Release(path);
    EXPECT_EQ(device.destroyedTextures, (std::vector<Karst::Platform::TextureId>{texture}));
}

} // namespace

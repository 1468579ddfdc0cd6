/*
 * Records the order in which the device manager draws what is registered with it. Logging
 * drawables, sprites and fonts append their name to a shared DrawLog, and the tests compare it
 * with the order expected from depth, priority or registration. Drawables and sprites register
 * themselves; fonts are registered by hand. The manager deletes drawables that are still
 * registered when it goes, so objects on a test's stack must be gone before it; they are, because
 * TearDown runs after the test body.
 */
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/graphics/drawable_instance.hpp"
#include "engine/graphics/font_object.hpp"
#include "engine/graphics/sprite_instance.hpp"
#include "engine/platform/headless_render_device.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Manager;

/// Every draw writes the drawable's name, and whether depth writes were on, into one log.
struct DrawLog {
    // Sprites and fonts write a name but no depth entry, so the two vectors match by index as long
    // as a test logs nothing but LoggingDrawable.
    std::vector<std::string> names;
    std::vector<bool> depthWrites;
};

class LoggingDrawable final : public Karst::Interface::DrawableInstance {
public:
    // The tests make no register call for drawables: construction alone enters them in the
    // manager's list. The log is kept by reference and has to outlive the drawable.
    LoggingDrawable(DrawLog& log_, std::string name_, glm::vec3 position) : log(log_), name(std::move(name_)) {
        SetPosition(position);
    }
    void Draw() override {
        log.names.push_back(name);
        log.depthWrites.push_back(Manager::context.device->States().depthWriteEnable);
    }

private:
    DrawLog& log;
    std::string name;
};

class LoggingSprite final : public Karst::DirectX::Sprite::Instance {
public:
    LoggingSprite(DrawLog& log_, std::string name_, int priority) : log(log_), name(std::move(name_)) {
        priority2D = priority;
        // Keeps the sprite out of Draw3D. CreateSprite below is what puts it at the end of the 2D
        // list.
        autoDraw = false;
        CreateSprite(16, 16);
    }
    void Draw() override { log.names.push_back(name); }

private:
    DrawLog& log;
    std::string name;
};

class LoggingFont final : public Karst::Interface::FontObject {
public:
    LoggingFont(DrawLog& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    void DrawFont() override { log.names.push_back(name); }

private:
    DrawLog& log;
    std::string name;
};

/// A device manager with a headless device and the starting camera (eye at z = -10, looking at +z).
class DrawLists : public ::testing::Test {
protected:
    void SetUp() override {
        Manager::context.screenWidth = 1024;
        Manager::context.screenHeight = 768;
        manager = std::make_unique<Manager>();
        manager->AdoptDevice(std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768));
        camera = std::make_unique<Karst::DirectX::Camera::Manager>();
        camera->Init();
        // Hands the view to the device, so the depths in these tests are measured from this
        // camera.
        camera->Update();
    }
    void TearDown() override {
        // A test may already have reset both; resetting an empty unique_ptr does nothing.
        camera.reset();
        manager.reset();
    }

    DrawLog log;
    std::unique_ptr<Manager> manager;
    std::unique_ptr<Karst::DirectX::Camera::Manager> camera;
};

TEST_F(DrawLists, DepthPassDrawsFarthestFirstWhateverTheRegistrationOrder) {
    // Seen from the eye at z -10 the depths are 10, 60 and 20. Near, far, middle is neither the
    // expected order nor its reverse, so registration order cannot pass by chance.
    LoggingDrawable near(log, "near", {0, 0, 0});
    LoggingDrawable far(log, "far", {0, 0, 50});
    LoggingDrawable middle(log, "middle", {0, 0, 10});
    manager->Draw3D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"far", "middle", "near"}));
}

TEST_F(DrawLists, EqualDepthsKeepTheirRegistrationOrder) {
    // All three share one position, so depth cannot decide, and a sort that is not stable could
    // swap them.
    LoggingDrawable first(log, "first", {-3, 0, 5});
    LoggingDrawable second(log, "second", {-3, 0, 5});
    LoggingDrawable third(log, "third", {-3, 0, 5});
    manager->Draw3D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DrawLists, PriorityDrawablesComeLastInAscendingPriorityWithoutDepthWrites) {
    LoggingDrawable overlayHigh(log, "priority 5", {0, 0, 500});
    LoggingDrawable plain(log, "plain", {0, 0, 0});
    LoggingDrawable overlayLow(log, "priority -2", {0, 0, -5});
    // The positions speak against the priorities: by depth, "priority 5" at z 500 would come
    // first. A negative priority still counts as one and does not move the drawable ahead of the
    // plain one.
    overlayHigh.priority3D = 5;
    overlayLow.priority3D = -2;
    manager->Draw3D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"plain", "priority -2", "priority 5"}));
    EXPECT_EQ(log.depthWrites, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Manager::context.device->States().depthWriteEnable) << "depth writes are back on after the pass";
}

TEST_F(DrawLists, DrawablesWithoutAutoDrawAreLeftToTheirOwners) {
    LoggingDrawable drawn(log, "drawn", {0, 0, 0});
    LoggingDrawable ownerDrawn(log, "owner-drawn", {0, 0, 3});
    // It is the farther of the two, so with autoDraw on it would be logged first.
    ownerDrawn.autoDraw = false;
    manager->Draw3D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"drawn"}));
}

TEST_F(DrawLists, DestroyedDrawablesLeaveTheLists) {
    auto shortLived = std::make_unique<LoggingDrawable>(log, "gone", glm::vec3{0, 0, 0});
    LoggingDrawable staying(log, "staying", {0, 0, 0});
    // Destruction has to take the drawable off the list; a pointer left behind would make Draw3D
    // call into freed memory.
    shortLived.reset();
    manager->Draw3D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"staying"}));
}

struct SpriteOrderCase {
    std::vector<int> priorities; // in registration order; sprite i is named "s<i>"
    std::vector<std::string> expected;
};

// GoogleTest finds this through argument-dependent lookup and uses it to show the case in failure
// messages instead of raw bytes.
void PrintTo(const SpriteOrderCase& order, std::ostream* out) {
    *out << "priorities";
    for (const int priority : order.priorities) {
        *out << ' ' << priority;
    }
}

// DrawLists is already a Test, so just the parameter interface is added; TestWithParam would bring
// in a second Test base.
class SpriteOrder : public DrawLists, public ::testing::WithParamInterface<SpriteOrderCase> {};

TEST_P(SpriteOrder, SmallerPriorityIsDrawnLaterAndZeroCountsAsTheBack) {
    // Holding pointers keeps the sprites' addresses fixed while the vector grows, and they are
    // destroyed at the end of the body, while the manager still lives.
    std::vector<std::unique_ptr<LoggingSprite>> sprites;
    for (std::size_t i = 0; i < GetParam().priorities.size(); ++i) {
        sprites.push_back(std::make_unique<LoggingSprite>(log, "s" + std::to_string(i), GetParam().priorities[i]));
    }
    manager->Draw2D();
    EXPECT_EQ(log.names, GetParam().expected);
}

// Once zero is replaced by the list size, sprites go from the largest number to the smallest: {0,
// 7, 1} becomes {3, 7, 1} and is drawn 7, 3, 1.
INSTANTIATE_TEST_SUITE_P(
    DrawLists, SpriteOrder,
    ::testing::Values(
        // Priority 1 is drawn last, on top of 2 and 3.
        SpriteOrderCase{{1, 3, 2}, {"s1", "s2", "s0"}},
        // Equal priorities keep registration order.
        SpriteOrderCase{{4, 4, 4}, {"s0", "s1", "s2"}},
        // Zero sorts as the list size (3), behind priorities 1 and 2.
        SpriteOrderCase{{1, 0, 2}, {"s1", "s2", "s0"}},
        // ...but in front of a priority larger than the list size.
        SpriteOrderCase{{0, 7, 1}, {"s1", "s0", "s2"}},
        // A priority equal to the list size ties with zero and registration order decides.
        SpriteOrderCase{{3, 0, 1}, {"s0", "s1", "s2"}}));

TEST_F(DrawLists, ARetexturedSpriteIsListedOnceAtItsLatestPlace) {
    LoggingSprite first(log, "first", 2);
    LoggingSprite second(log, "second", 2);
    // The sprite is already listed by its constructor, so these calls have to move its entry
    // behind "second" rather than add another.
    first.CreateSprite(32, 32);
    first.CreateSprite(64, 64);
    ASSERT_EQ(manager->List2D().size(), 2u);
    manager->Draw2D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"second", "first"}));
}

TEST_F(DrawLists, ASpriteWithAutoDrawIsDrawnInBothPasses) {
    LoggingSprite sprite(log, "sprite", 1);
    sprite.autoDraw = true;
    manager->Draw3D();
    manager->Draw2D();
    EXPECT_EQ(log.names, (std::vector<std::string>{"sprite", "sprite"}));
}

TEST_F(DrawLists, FontsAreDrawnInRegistrationOrderAndLeaveOnUnregister) {
    LoggingFont a(log, "a");
    LoggingFont b(log, "b");
    LoggingFont c(log, "c");
    manager->RegisterFont(&a);
    manager->RegisterFont(&b);
    manager->RegisterFont(&c);
    manager->UnregisterFont(&b);
    manager->UnregisterFont(&b); // unknown by now: ignored
    manager->DrawFonts();
    EXPECT_EQ(log.names, (std::vector<std::string>{"a", "c"}));
    // The fonts are locals, so they are taken off by hand and the manager keeps no pointer to them
    // after the test body.
    manager->UnregisterFont(&a);
    manager->UnregisterFont(&c);
}

TEST_F(DrawLists, TheManagerDeletesWhatIsStillRegisteredWhenItGoes) {
    // Static because a local class cannot use an automatic variable of the function around it.
    static int destroyed = 0;
    struct Counted final : Karst::Interface::DrawableInstance {
        ~Counted() override { ++destroyed; }
        void Draw() override {}
    };
    // The pointers are dropped on purpose: construction registers the objects, which leaves the
    // manager to delete them.
    new Counted();
    new Counted();
    camera.reset();
    manager.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(DrawLists, NormalBlendModeDropsFullyTransparentTexels) {
    manager->SetNormalBlendMode();
    const auto& states = Manager::context.device->States();
    EXPECT_TRUE(states.alphaBlendEnable);
    EXPECT_TRUE(states.alphaTestEnable);
    // With reference 0 and NotEqual, a texel passes when its alpha is anything but 0; a rejected
    // one writes neither colour nor depth.
    EXPECT_EQ(states.alphaReference, 0);
    EXPECT_EQ(states.alphaFunction, Karst::Platform::CompareFunction::NotEqual);
    EXPECT_EQ(states.sourceBlend, Karst::Platform::BlendFactor::SourceAlpha);
    EXPECT_EQ(states.destinationBlend, Karst::Platform::BlendFactor::InverseSourceAlpha);
    // Alpha comes from the texture alone, so the alpha of the vertex colour has no part in the
    // blend.
    EXPECT_EQ(states.alphaOperation, Karst::Platform::TextureOperation::SelectTexture);
}

} // namespace

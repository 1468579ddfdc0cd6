/*
 * Checks a prototype factory through a small family of its own: an element, its one state, the
 * storage that holds the state, and the factory. EnsureFactory leads to Register, which files two
 * prototypes and ensures the process-wide state storage; Create then hands out a clone, and the
 * clone's Init takes its first state from that storage. The storage must therefore exist before
 * Init. Destructors write to one shared list, so a test can read back the order of teardown.
 */
#include "game/element/3d_element_base.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/element_state_machine.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/element/factory.hpp"
#include "game/element/process_wide.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tumble::Physics::Module {
class Body;
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// What the test family's objects saw when they were deleted.
std::vector<std::string> deletions;

class Crate;

class CrateRestState final : public CElementStateBase<Crate> {
public:
    void Enter(Crate*) override {}
    void Execute(Crate*) override {}
    void Exit(Crate*) override {}
};

class CrateStateStorage final : public ElementStateStorage<Crate> {
public:
    ~CrateStateStorage() override { deletions.push_back("state storage"); }
    void Build() { BuildStates<CrateRestState>(); }
};

// A factory-made family: parameters, a body handle and a state machine that only Init makes.
class Crate final : public C3DElementBase {
public:
    explicit Crate(float crateWeight) : weight(crateWeight) {}
    // Runs for prototypes and clones alike. It asks for the storage at the moment of deletion, so
    // the entry records which of the two went first.
    ~Crate() override {
        deletions.push_back(ProcessWide<CrateStateStorage>::Instance() == nullptr
                                ? "crate after its state storage"
                                : "crate before its state storage");
    }
    // A copy starts without a machine: the machine belongs to the element whose Init made it.
    Crate(const Crate& prototype)
        : C3DElementBase(prototype), weight(prototype.weight), body(prototype.body),
          initCalls(prototype.initCalls) {}

    void Init() override {
        ++initCalls;
        machine = std::make_unique<CElementStateMachine<Crate>>(this);
        // Instance() is dereferenced unchecked, so the storage must have been made, by Register or
        // EnsureStateStorage, before Init runs.
        machine->Start(ProcessWide<CrateStateStorage>::Instance()->GetState(0));
        AddToDrawer();
    }
    void Uninit() override {
        RemoveFromDrawer();
        machine.reset();
    }
    void Update() override {}
    std::unique_ptr<Crate> Clone() const { return std::make_unique<Crate>(*this); }

    float weight;
    Tumble::Physics::Module::Body* body = nullptr;
    std::unique_ptr<CElementStateMachine<Crate>> machine;
    int initCalls = 0;
};

class CrateFactory final : public Factory<Crate> {
public:
    // A derived destructor's body runs before the base destructor, so the storage goes while the
    // base still holds the prototypes.
    virtual ~CrateFactory() { ProcessWide<CrateStateStorage>::Delete(); }

    void Register() {
        ++registrations;
        AddPrototype("LightCrate", std::make_unique<Crate>(2.5f));
        AddPrototype("HeavyCrate", std::make_unique<Crate>(40.0f));
        EnsureStateStorage<CrateStateStorage>();
    }

    int registrations = 0;
};

class CrateFactoryTest : public testing::Test {
protected:
    // The list outlives each test, so entries from earlier teardowns have to go first.
    void SetUp() override { deletions.clear(); }
    void TearDown() override {
        // Deleting the factory already deletes the storage; the second call covers a storage left
        // without a factory and otherwise finds nothing to delete.
        ProcessWide<CrateFactory>::Delete();
        ProcessWide<CrateStateStorage>::Delete();
        ProcessWide<CElementDrawer>::Delete();
    }
};

TEST_F(CrateFactoryTest, ACloneCopiesItsPrototypeButHasNoBodyNoMachineAndIsNotDrawn) {
    CElementDrawer& drawer = ProcessWide<CElementDrawer>::Ensure();
    CrateFactory& factory = EnsureFactory<CrateFactory>();

    const std::unique_ptr<Crate> crate = factory.Create("HeavyCrate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NE(crate.get(), factory.Prototype("HeavyCrate"));
    EXPECT_EQ(crate->weight, 40.0f);
    EXPECT_EQ(crate->elementFlags[0], 1);
    EXPECT_EQ(crate->elementFlags[1], 1);
    EXPECT_EQ(crate->body, nullptr);
    EXPECT_EQ(crate->machine, nullptr);
    EXPECT_EQ(crate->initCalls, 0);
    EXPECT_EQ(drawer.Size(), 0u);

    crate->Init();
    EXPECT_TRUE(drawer.Contains(crate.get()));
    EXPECT_NE(crate->machine, nullptr);
    EXPECT_EQ(factory.Prototype("HeavyCrate")->initCalls, 0) << "the prototype never plays";
    // Takes the crate out of the drawer before the unique_ptr deletes it, so the drawer keeps no
    // pointer to a dead element.
    crate->Uninit();
}

TEST_F(CrateFactoryTest, ANameWithoutAPrototypeMakesNothing) {
    CrateFactory& factory = EnsureFactory<CrateFactory>();
    testing::internal::CaptureStderr();
    EXPECT_EQ(factory.Create("Barrel"), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("\"Barrel\""));
}

TEST_F(CrateFactoryTest, EnsureRegistersOnceAndKeepsAStateStorageThatExistsAlready) {
    // Made ahead of the factory, so the EnsureStateStorage inside Register has to find this one
    // instead of making another.
    CrateStateStorage& existing = EnsureStateStorage<CrateStateStorage>();
    CrateFactory& factory = EnsureFactory<CrateFactory>();
    EXPECT_EQ(&EnsureFactory<CrateFactory>(), &factory);
    EXPECT_EQ(factory.registrations, 1);
    EXPECT_EQ(ProcessWide<CrateStateStorage>::Instance(), &existing);
    EXPECT_EQ(existing.StateCount(), 1u);
}

TEST_F(CrateFactoryTest, DeletingTheFactoryDeletesItsStateStorageBeforeThePrototypes) {
    EnsureFactory<CrateFactory>();
    ASSERT_NE(ProcessWide<CrateStateStorage>::Instance(), nullptr);

    ProcessWide<CrateFactory>::Delete();
    // Two prototypes were registered, hence two crate entries; both find the storage instance
    // already null.
    EXPECT_THAT(deletions, ElementsAre("state storage", "crate after its state storage",
                                       "crate after its state storage"));
    EXPECT_EQ(ProcessWide<CrateStateStorage>::Instance(), nullptr);
    EXPECT_EQ(ProcessWide<CrateFactory>::Instance(), nullptr);
}

} // namespace

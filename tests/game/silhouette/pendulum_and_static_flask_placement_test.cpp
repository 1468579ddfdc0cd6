/*
 * Checks that a stage's rows become its pendulums and static flasks in row order, and that a stage
 * without such rows still gets a list, if an empty one. Row coordinates are tenths of a world
 * unit, so 200 means 20.
 */
#include "silhouette_object_stage.hpp"

namespace {

TEST_F(ObjectStage, StageMakesOneObjectPerRowNamingOneInFileOrderAndNothingForOtherRows) {
    // Must be set before the objects are created: the flask's depth is its level times this, 2 *
    // 1.5 = 3.
    stage.storage->layerData.depthInterval = 1.5f;
    PlaceRow("CircleMaterial", 0, 300.0f, 0.0f);
    PlaceRow("Pendulum", 0, 0.0f, 200.0f);
    PlaceRow("pendulum", 0, 600.0f, 200.0f);
    PlaceRow("StaticFlask", 2, 100.0f, 0.0f);
    stage.storage->CreateSilhouetteObjects();

    // Four rows give two objects, since the type is matched by case and "pendulum" names none.
    ASSERT_EQ(stage.storage->silhouetteObjects->live.Size(), 2u);
    const CPendulum& pendulum = PendulumAt(0);
    // A pendulum's row gives its position directly, with no lift.
    EXPECT_EQ(pendulum.parameter.position, glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_FLOAT_EQ(pendulum.parameter.size, CPendulum::kBallRadius);
    EXPECT_EQ(pendulum.parameter.texturePath, "Resource/Texture/SilhouetteObject/Pendulum.png");
    EXPECT_TRUE(IsDrawn(pendulum));

    // The flask's row gives the bottom of its triangle; its level gives its depth.
    const CStaticFlask& flask = FlaskAt(1);
    EXPECT_EQ(flask.parameter.depthLevel, 2);
    EXPECT_FLOAT_EQ(flask.parameter.position.x, 10.0f);
    EXPECT_FLOAT_EQ(flask.parameter.position.y, 3.4f);
    EXPECT_FLOAT_EQ(flask.parameter.position.z, 3.0f);
    EXPECT_FLOAT_EQ(flask.parameter.size, CStaticFlask::kBodySize);
    EXPECT_EQ(flask.parameter.texturePath, "Resource/Texture/SilhouetteObject/FlaskBody.png");
    // The neck stands one size above the triangle's centre.
    EXPECT_FLOAT_EQ(flask.neckDrawable.Position().y, 6.8f);
    EXPECT_TRUE(IsDrawn(flask));
}

TEST_F(ObjectStage, StageWithoutObjectRowsHasAnEmptyObjectList) {
    PlaceRow("StickMaterial", 0, 300.0f, 0.0f);
    stage.storage->CreateSilhouetteObjects();
    ASSERT_TRUE(stage.storage->silhouetteObjects.has_value());
    EXPECT_TRUE(stage.storage->silhouetteObjects->live.IsEmpty());
}

} // namespace

/*
 * Feeds effect texts to ParseEffectSource and checks both outcomes: a parsed source with its
 * technique, common code and passes, or no value and a log giving the reason. The refusals are a
 * table of text and exact log, run as one parameterised test.
 */
#include "engine/platform/effect_source.hpp"

#include <gtest/gtest.h>

namespace {

using Karst::Platform::ParseEffectSource;

// Pass 1 stands before pass 0 in the text, yet at(0) must find the later one: passes go by their
// number, not their position. A block's text runs from the line after <<< up to the >>> line and
// keeps its last newline.
TEST(EffectSource, ReadsTechniqueCommonCodeAndNumberedPasses) {
    std::string log;
    const auto source = ParseEffectSource(R"(// a comment
technique TShader
common <<<
uniform float g_fBlackRatio;
>>>

pass 1
fragment <<<
void main() { fragment = vec4(g_fBlackRatio); }
>>>
pass 0
vertex <<<
void main() { gl_Position = ToTarget(inPosition); }
>>>
fragment <<<
void main() { fragment = diffuse; }
>>>
)",
                                          log);
    ASSERT_TRUE(source.has_value()) << log;
    EXPECT_EQ(source->technique, "TShader");
    EXPECT_EQ(source->common, "uniform float g_fBlackRatio;\n");
    ASSERT_EQ(source->passes.size(), 2u);
    EXPECT_TRUE(source->passes.at(1).vertex.empty()) << "pass 1 runs the built-in vertex stage";
    EXPECT_EQ(source->passes.at(0).fragment, "void main() { fragment = diffuse; }\n");
}

struct BadEffect {
    const char* text;
    const char* expectedLog;
};

class BadEffects : public ::testing::TestWithParam<BadEffect> {};

TEST_P(BadEffects, AreRefusedWithTheLineAndTheReason) {
    std::string log;
    EXPECT_FALSE(ParseEffectSource(GetParam().text, log).has_value());
    EXPECT_EQ(log, GetParam().expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    EffectSource, BadEffects,
    ::testing::Values(BadEffect{"", "no technique"},
                      BadEffect{"technique T\npass 0\nfragment <<<\nvoid main() {}\n", "4: the block has no closing >>>"},
                      BadEffect{"technique T\nfragment <<<\n>>>\n", "3: 'fragment' outside a pass"},
                      BadEffect{"technique T\npass 0\npass 0\n", "3: a pass needs a new number of its own"},
                      BadEffect{"technique T\npass x\n", "2: a pass needs a new number of its own"},
                      BadEffect{"technique T\nshade everything\n", "2: unknown word 'shade'"},
                      BadEffect{"technique T\npass 2\nvertex <<<\n>>>\n", "pass 2 has no fragment stage"},
                      BadEffect{"technique T\ncommon {\n", "2: 'common' must be followed by <<<"}));

} // namespace

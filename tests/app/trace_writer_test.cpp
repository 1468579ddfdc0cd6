/*
 * Checks the JSON lines the trace writer puts out for each frame: the element counts, the remark
 * being spoken and the resident memory. The writer is handed only the frame number, scene name and
 * timings; it takes the rest from process-wide state, so each test sets up that state first and
 * then reads the written file back. Most expectations match just the end of the line, which ties
 * them to the order of the fields.
 */
#include "app/automation/trace_writer.hpp"
#include "app/stages/assistant_words.hpp"
#include "game/element/element_base.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "tests/support/game_process.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>

namespace {

using testing::HasSubstr;

// An element that does nothing, so that lists can be filled to a known length without loading any
// resources.
class QuietElement final : public CElementBase {
public:
    void Init() override {}
    void Uninit() override {}
    void Update() override {}
};

void PutQuietElements(ElementListBase& list, int count) {
    for (int i = 0; i < count; ++i) {
        list.AppendElement(std::make_unique<QuietElement>());
    }
}

/// The "VmRSS" line of /proc/self/status, in kilobytes.
long long SystemReportedResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            // Starting at the first digit skips the label and its padding, and stoll stops at the
            // unit that follows the number.
            return std::stoll(line.substr(line.find_first_of("0123456789")));
        }
    }
    // With no such line the result is 0, which no resident size can be below, so the memory test
    // fails instead of passing unnoticed.
    return 0;
}

// Gives the first line of a trace of one frame, or an empty string if nothing was written. Calls
// may share a folder: each expects its own line first, so a new writer has to start the file
// afresh.
std::string TraceOneFrame(const TempFolder& scratch) {
    {
        // The inner block ends the writer's life before the file is read, so that output still
        // buffered is not missed.
        Automation::TraceWriter writer(scratch.File("trace.jsonl"));
        writer.WriteFrame(7, "PlayScene", {.updateMilliseconds = 0.25, .frameMilliseconds = 1.5});
    }
    const auto lines = ReadLines(scratch.File("trace.jsonl"));
    return lines.empty() ? std::string() : lines.front();
}

TEST(TraceWriter, OutsidePlayTheElementCountsAreNull) {
    TempFolder scratch;
    ASSERT_EQ(ProcessWide<CElementStorage>::Instance(), nullptr);
    EXPECT_THAT(TraceOneFrame(scratch), HasSubstr("\"drawStageObjects\":true},\"player\":null,\"counts\":"
                                                  "null,\"ms\":1.5,\"updateMs\":0.25,\"word\":null}"));
}

TEST(TraceWriter, InPlayEveryListTheStageMadeIsCountedAndWaitingElementsOnlyWhenThereAreSome) {
    TempFolder scratch;
    CElementStorage& storage = ProcessWide<CElementStorage>::Ensure();
    PutQuietElements(storage.layers.emplace(), 3);
    // Made but left empty: it must be traced as 0, while lists that were never made don't appear
    // at all.
    storage.materials.emplace();
    PutQuietElements(storage.items.emplace().live, 2);
    // One waiting item adds itemsPending to the line. The bosses have none waiting, so no such
    // field is expected for them.
    PutQuietElements(storage.items->pending, 1);
    PutQuietElements(storage.bosses.emplace().list, 1);
    PutQuietElements(storage.checkPoints.emplace(), 4);

    const std::string line = TraceOneFrame(scratch);
    // The storage is process-wide and would outlive this test, and the test for tracing outside
    // play asserts that there is none.
    ProcessWide<CElementStorage>::Delete();
    EXPECT_THAT(
        line,
        HasSubstr(
            "\"player\":null,\"counts\":{\"layers\":3,\"materials\":0,\"items\":2,\"itemsPending\":1,"
            "\"bosses\":1,\"bossHits\":0,\"checkPoints\":4},\"ms\":1.5,\"updateMs\":0.25,\"word\":null}"));
}

TEST(TraceWriter, TheRemarkTheAssistantShowsIsTracedByItsId) {
    TempFolder scratch;
    AssistantWords words;
    EXPECT_THAT(TraceOneFrame(scratch), HasSubstr(",\"word\":null}"));
    // The id counts only while the assistant is active; before that the word is null.
    words.active = true;
    words.currentId = 36;
    EXPECT_THAT(TraceOneFrame(scratch), HasSubstr(",\"word\":36}"));
}

TEST(TraceWriter, OnceASecondALineCarriesTheGamesResidentMemory) {
    TempFolder scratch;
    {
        Automation::TraceWriter writer(scratch.File("trace.jsonl"));
        for (int frame = 0; frame <= 60; ++frame) {
            writer.WriteFrame(frame, "PlayScene", {.updateMilliseconds = 0.25, .frameMilliseconds = 1.5});
        }
    }
    const auto lines = ReadLines(scratch.File("trace.jsonl"));
    ASSERT_EQ(lines.size(), 61u);
    // Anchored at the end of the line, so the memory has to be the last field.
    const std::regex memory(R"re(,"rssKb":([0-9]+)\}$)re");
    for (int frame = 0; frame <= 60; ++frame) {
        SCOPED_TRACE(frame);
        std::smatch found;
        const bool sampled = std::regex_search(lines[frame], found, memory);
        // Of the 61 lines, those for frames 0, 30 and 60 carry the memory and the others must not.
        EXPECT_EQ(sampled, frame % 30 == 0) << lines[frame];
        if (sampled) {
            // In kilobytes, as the system reports it: a page count would be a quarter of this.
            const long long kilobytes = std::stoll(found[1]);
            // The process may grow or shrink between the trace and this reading, so anything from
            // half to double is accepted.
            EXPECT_GT(kilobytes, SystemReportedResidentKilobytes() / 2);
            EXPECT_LT(kilobytes, SystemReportedResidentKilobytes() * 2);
        }
    }
}

} // namespace

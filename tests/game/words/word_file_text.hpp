#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Word files as tests write them, in the shipped format.

struct RemarkText {
    std::int32_t karma = 0;
    std::vector<std::string> texts;
};

/// The element of one entry; its priority is its place modulo 3.
inline std::string EntryText(std::size_t place, const RemarkText& remark) {
    std::string xml = "  <AssessmentFunctionPriority>\n    <Priority>" + std::to_string(place % 3) +
                      "</Priority>\n    <Karma>" + std::to_string(remark.karma) + "</Karma>\n";
    for (const std::string& text : remark.texts) {
        xml += "    <WordsString>" + text + "</WordsString>\n";
    }
    return xml + "  </AssessmentFunctionPriority>\n";
}

/// The file text of entry elements, in order.
inline std::string WordFileOfEntries(const std::vector<std::string>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AssessmentData>\n";
    for (const std::string& entry : entries) {
        xml += entry;
    }
    return xml + "</AssessmentData>\n";
}

/// The entry elements of remarks, in order.
inline std::vector<std::string> EntryTexts(const std::vector<RemarkText>& remarks) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < remarks.size(); ++i) {
        entries.push_back(EntryText(i, remarks[i]));
    }
    return entries;
}

/// The file text of remarks, in order.
inline std::string WordFileText(const std::vector<RemarkText>& remarks) {
    return WordFileOfEntries(EntryTexts(remarks));
}

/// count remarks; remark i carries karma i and says prefix and i in one text.
inline std::vector<RemarkText> NumberedRemarks(std::size_t count, const std::string& prefix = "remark ") {
    std::vector<RemarkText> remarks;
    for (std::size_t i = 0; i < count; ++i) {
        remarks.push_back({static_cast<std::int32_t>(i), {prefix + std::to_string(i)}});
    }
    return remarks;
}

/*
 * Runs a family's list through base-class calls alone, with taking out of play and deletion kept
 * as separate passes.
 */
#include "game/element/element_list.hpp"

void ElementListBase::AppendElement(std::unique_ptr<CElementBase> element) {
    if (element != nullptr) {
        elements.push_back(std::move(element));
    }
}

void ElementListBase::TakeAllFrom(ElementListBase& other) {
    // Splicing relinks the nodes, so pointers to the moved elements stay valid.
    elements.splice(elements.end(), other.elements);
}

void ElementListBase::InitEach() {
    for (const auto& element : elements) {
        element->Init();
    }
}

void ElementListBase::UpdateEach() {
    for (const auto& element : elements) {
        element->Update();
    }
}

void ElementListBase::UninitEach() {
    for (const auto& element : elements) {
        element->Uninit();
    }
}

void ElementListBase::DeleteAll() {
    // Popping one by one fixes the deletion order, which clear() does not promise.
    while (!elements.empty()) {
        elements.pop_front();
    }
}

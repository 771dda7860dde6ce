/*
 * Holds two lists of listeners and calls them in the order they registered. The pointers are not
 * owned, and duplicates are kept: a listener registered twice is called twice and must be
 * unregistered twice. Each list comes into being with its first registration, so every other
 * method checks for its absence first.
 */
#include "game/run/TestInterfaceRegistration.h"

#include <algorithm>

namespace game {
namespace {

template <typename T>
void RemoveFirst(std::optional<std::vector<T*>>& list, T* listener) {
    if (!list) return;
    const auto found = std::find(list->begin(), list->end(), listener);
    if (found != list->end()) list->erase(found);
}

}  // namespace

void TestInterfaceRegistration::RegisterStartCatching(IStartCatсhingListener* listener) {
    if (!startCatching) startCatching.emplace();
    startCatching->push_back(listener);
}

void TestInterfaceRegistration::RegisterEndCatching(IEndCatchingListener* listener) {
    if (!endCatching) endCatching.emplace();
    endCatching->push_back(listener);
}

void TestInterfaceRegistration::UnregisterStartCatching(IStartCatсhingListener* listener) {
    RemoveFirst(startCatching, listener);
}

void TestInterfaceRegistration::UnregisterEndCatching(IEndCatchingListener* listener) {
    RemoveFirst(endCatching, listener);
}

void TestInterfaceRegistration::NotifyStartCatching() {
    if (!startCatching || startCatching->empty()) return;
    // A callback may register a listener, and the push_back could reallocate the live vector and
    // invalidate the iterators of this loop.
    const std::vector<IStartCatсhingListener*> listeners = *startCatching;
    for (IStartCatсhingListener* listener : listeners) listener->StartCatching();
}

void TestInterfaceRegistration::NotifyEndCatching() {
    if (!endCatching || endCatching->empty()) return;
    // The live list: no end listener registers or unregisters while the run ends.
    for (std::size_t i = 0; i < endCatching->size(); ++i) (*endCatching)[i]->EndCatching();
}

}  // namespace game

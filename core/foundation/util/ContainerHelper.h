// List, array and map operations of the utility library. Containers come by pointer so that a missing
// one (nullptr) can be told apart from an empty one; results that may be "none" are std::nullopt.
// Arrays are std::vector values whose length the array operations never change. Comparers are
// less-than predicates.
#pragma once

#include "core/foundation/util/AbsentValue.h"
#include "core/foundation/util/PublicLibTuples.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

namespace PublicLib {

struct ContainerHelper {
    template <class T>
    static void AppendListA2ListB(const std::vector<T>* _kListA, std::vector<T>* _kListB) {
        if (!_kListA || !_kListB) {
            return;
        }
        // By index after reserving: A may be B itself, which then doubles.
        const std::size_t count = _kListA->size();
        _kListB->reserve(_kListB->size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            _kListB->push_back((*_kListA)[i]);
        }
    }

    // B becomes A's first _iCount elements (-1: all of them).
    template <class T>
    static void CopyListA2ListB(const std::vector<T>* _kListA, std::vector<T>* _kListB, int _iCount) {
        if (!_kListA || !_kListB) {
            return;
        }
        const std::size_t count = CountToCopy(_iCount, _kListA->size());
        if (_kListA == _kListB) {
            _kListB->resize(count);
            return;
        }
        _kListB->assign(_kListA->begin(), _kListA->begin() + static_cast<std::ptrdiff_t>(count));
    }

    template <class T>
    static void CopyArrayA2ArrayB(const std::vector<T>* _kArrayA, std::vector<T>* _kArrayB, int _iCount) {
        if (!_kArrayA || !_kArrayB || _kArrayA == _kArrayB) {
            return;
        }
        const std::size_t count = std::min(CountToCopy(_iCount, _kArrayA->size()), _kArrayB->size());
        std::copy_n(_kArrayA->begin(), count, _kArrayB->begin());
    }

    template <class T>
    static void CopyArrayA2ListB(const std::vector<T>* _kArrayA, std::vector<T>* _kListB) {
        if (!_kArrayA || !_kListB || _kArrayA == _kListB) {
            return;
        }
        _kListB->assign(_kArrayA->begin(), _kArrayA->end());
    }

    // A's elements go into B's first places; B too short for A → B stays as it is.
    template <class T>
    static void CopyListA2ArrayB(const std::vector<T>* _kListA, std::vector<T>* _kArrayB) {
        if (!_kListA || !_kArrayB || _kArrayB->size() < _kListA->size() || _kListA == _kArrayB) {
            return;
        }
        std::copy(_kListA->begin(), _kListA->end(), _kArrayB->begin());
    }

    template <class T>
    static void DefaultSetArray(std::vector<T>* _kArray, const T& _kValue) {
        if (_kArray) {
            std::fill(_kArray->begin(), _kArray->end(), _kValue);
        }
    }
    template <class T>
    static void DefaultSetArrayNR(std::vector<T>& _kArray, const T& _kValue) {
        DefaultSetArray(&_kArray, _kValue);
    }

    template <class T>
    static void DefaultSetList(std::vector<T>* _kList, const T& _kValue, int _iNum) {
        if (!_kList) {
            return;
        }
        const T value = _kValue;  // may be an element of the list
        _kList->assign(static_cast<std::size_t>(std::max(_iNum, 0)), value);
    }
    template <class T>
    static void DefaultSetListNR(std::vector<T>& _kList, const T& _kValue, int _iNum) {
        DefaultSetList(&_kList, _kValue, _iNum);
    }

    // Absent or empty → none.
    template <class T>
    static std::optional<std::vector<T>> GetArrayList(const std::vector<T>* _kArray) {
        if (!_kArray || _kArray->empty()) {
            return std::nullopt;
        }
        return *_kArray;
    }

    template <class Map>
    static std::optional<std::vector<typename Map::key_type>> GetDictionaryKeyList(const Map* _kMap) {
        return CollectEntries(_kMap, [](const auto& entry) { return entry.first; });
    }

    template <class Map>
    static std::optional<std::vector<typename Map::mapped_type>> GetDictionaryList(const Map* _kMap) {
        return CollectEntries(_kMap, [](const auto& entry) { return entry.second; });
    }

    template <class Map>
    static std::optional<std::vector<Pair<typename Map::key_type, typename Map::mapped_type>>>
    GetDictionaryKeyValueList(const Map* _kMap) {
        return CollectEntries(_kMap, [](const auto& entry) {
            return Pair<typename Map::key_type, typename Map::mapped_type>(entry.first, entry.second);
        });
    }

    template <class Set>
    static std::optional<std::vector<typename Set::value_type>> GetHashSetList(const Set* _kSet) {
        if (!_kSet) {
            return std::nullopt;
        }
        return std::vector<typename Set::value_type>(_kSet->begin(), _kSet->end());
    }

    // Empties the queue, front first, into the new list.
    template <class T, class C>
    static std::optional<std::vector<T>> GetQueueList(std::queue<T, C>* _kQueue) {
        if (!_kQueue) {
            return std::nullopt;
        }
        std::vector<T> result;
        result.reserve(_kQueue->size());
        while (!_kQueue->empty()) {
            result.push_back(std::move(_kQueue->front()));
            _kQueue->pop();
        }
        return result;
    }

    // The values in ascending order of their keys, by the comparer or else by the keys' natural order.
    template <class Map, class Less = std::less<>>
    static std::optional<std::vector<typename Map::mapped_type>> GetSortedDictionaryList(
        const Map* _kMap, Less _kComparer = {}) {
        if (!_kMap) {
            return std::nullopt;
        }
        std::vector<typename Map::mapped_type> result;
        result.reserve(_kMap->size());
        for (const auto* entry : SortedEntries(*_kMap, _kComparer)) {
            result.push_back(entry->second);
        }
        return result;
    }

    // The same for a table of untyped values: a value that is not a V comes out as V's default (none).
    template <class V, class Table, class Less = std::less<>>
    requires std::is_same_v<typename Table::mapped_type, std::any>
    static std::optional<std::vector<V>> GetSortedHashTableList(const Table* _kTable, Less _kComparer = {}) {
        if (!_kTable) {
            return std::nullopt;
        }
        std::vector<V> result;
        result.reserve(_kTable->size());
        for (const auto* entry : SortedEntries(*_kTable, _kComparer)) {
            const V* value = std::any_cast<V>(&entry->second);
            result.push_back(value ? *value : V{});
        }
        return result;
    }

    // A new map of map 1's entries plus map 2's entries under keys map 1 lacks: map 1 wins.
    template <class Map>
    static std::optional<Map> Combine2Dictionary(const Map* _kMap1, const Map* _kMap2) {
        if (!_kMap1 && !_kMap2) {
            return std::nullopt;
        }
        Map result = _kMap1 ? *_kMap1 : Map{};
        if (_kMap2) {
            for (const auto& entry : *_kMap2) {
                result.insert(entry);
            }
        }
        return result;
    }

    // True when absent, empty, or holding only absent elements.
    template <class T>
    static bool IfListEmpty(const std::vector<T>* _kList) {
        return !_kList || std::all_of(_kList->begin(), _kList->end(), [](const T& e) { return IsAbsent(e); });
    }
    template <class T>
    static bool IfArrayEmpty(const std::vector<T>* _kArray) {
        return IfListEmpty(_kArray);
    }

    template <class T>
    static void InvertedOrder_List(std::vector<T>* _kList) {
        if (_kList && _kList->size() >= 2) {
            std::reverse(_kList->begin(), _kList->end());
        }
    }

    template <class T>
    static void KeepListHeadContent(std::vector<T>* _kList) {
        if (_kList && !_kList->empty()) {
            _kList->erase(_kList->begin() + 1, _kList->end());
        }
    }

    template <class T>
    static void KeepListTailContent(std::vector<T>* _kList) {
        if (_kList && !_kList->empty()) {
            _kList->erase(_kList->begin(), _kList->end() - 1);
        }
    }

    // Consecutive blocks of _iNum positions, each holding its present elements; blocks with none are dropped.
    template <class T>
    static std::optional<std::vector<std::vector<T>>> SplitListByNum(const std::vector<T>* _kList,
                                                                     int _iNum) {
        if (!_kList || _iNum <= 0 || _kList->empty()) {
            return std::nullopt;
        }
        const std::size_t blockSize = static_cast<std::size_t>(_iNum);
        std::vector<std::vector<T>> blocks;
        for (std::size_t start = 0; start < _kList->size(); start += blockSize) {
            const std::size_t end = std::min(start + blockSize, _kList->size());
            std::vector<T> block;
            for (std::size_t i = start; i < end; ++i) {
                if (!IsAbsent((*_kList)[i])) {
                    block.push_back((*_kList)[i]);
                }
            }
            if (!block.empty()) {
                blocks.push_back(std::move(block));
            }
        }
        if (blocks.empty()) {
            return std::nullopt;
        }
        return blocks;
    }

    // Exchanges what the two variables hold (lists, arrays, or pointers to them).
    template <class C>
    static void Switch2Lists(C& _kA, C& _kB) {
        using std::swap;
        swap(_kA, _kB);
    }
    template <class C>
    static void Switch2Arrays(C& _kA, C& _kB) {
        Switch2Lists(_kA, _kB);
    }

private:
    template <class C, class Projection>
    static auto CollectEntries(const C* _kContainer, Projection _kProject)
        -> std::optional<std::vector<decltype(_kProject(*_kContainer->begin()))>> {
        if (!_kContainer) {
            return std::nullopt;
        }
        std::vector<decltype(_kProject(*_kContainer->begin()))> result;
        result.reserve(_kContainer->size());
        for (const auto& entry : *_kContainer) {
            result.push_back(_kProject(entry));
        }
        return result;
    }

    // -1 means all; anything else is held within [0, available].
    static std::size_t CountToCopy(int _iCount, std::size_t _iAvailable) {
        if (_iCount == -1) {
            return _iAvailable;
        }
        return std::min(static_cast<std::size_t>(std::max(_iCount, 0)), _iAvailable);
    }

    template <class Map, class Less>
    static std::vector<const typename Map::value_type*> SortedEntries(const Map& _kMap, Less& _kComparer) {
        std::vector<const typename Map::value_type*> entries;
        entries.reserve(_kMap.size());
        for (const auto& entry : _kMap) {
            entries.push_back(&entry);
        }
        std::sort(entries.begin(), entries.end(),
                  [&](const auto* a, const auto* b) { return _kComparer(a->first, b->first); });
        return entries;
    }
};

}  // namespace PublicLib

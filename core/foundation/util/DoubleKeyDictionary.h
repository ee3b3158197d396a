// A map reachable by either of two unique keys: every entry is held under key 1 and under key 2, and
// each key knows its partner. An entry is in all four maps or in none.
#pragma once

#include "core/foundation/util/AbsentValue.h"
#include "core/foundation/util/ContainerHelper.h"

#include <map>
#include <vector>

namespace PublicLib {

template <class TKey1, class TKey2, class TContent>
class DoubleKeyDictionary {
public:
    bool AddContent(const TKey1& _kKey1, const TKey2& _kKey2, const TContent& _kContent) {
        if (IfExistTKey1(_kKey1) || IfExistTKey2(_kKey2)) {
            return false;
        }
        m_kContainer_Tkey1.emplace(_kKey1, _kContent);
        m_kContainer_Tkey2.emplace(_kKey2, _kContent);
        m_kTKey1_2.emplace(_kKey1, _kKey2);
        m_kTKey2_1.emplace(_kKey2, _kKey1);
        return true;
    }

    bool IfExistTKey1(const TKey1& _kKey1) const { return m_kContainer_Tkey1.contains(_kKey1); }
    bool IfExistTKey2(const TKey2& _kKey2) const { return m_kContainer_Tkey2.contains(_kKey2); }

    TContent GetContentsByTKey1(const TKey1& _kKey1) const { return Find(m_kContainer_Tkey1, _kKey1); }
    TContent GetContentsByTKey2(const TKey2& _kKey2) const { return Find(m_kContainer_Tkey2, _kKey2); }
    TKey2 GetTKey2ByTKey1(const TKey1& _kKey1) const { return Find(m_kTKey1_2, _kKey1); }
    TKey1 GetTKey1ByTKey2(const TKey2& _kKey2) const { return Find(m_kTKey2_1, _kKey2); }

    bool RemoveContentByTKey1(const TKey1& _kKey1) {
        auto it = m_kTKey1_2.find(_kKey1);
        if (it == m_kTKey1_2.end()) {
            return false;
        }
        Erase(_kKey1, it->second);
        return true;
    }

    bool RemoveContentByTKey2(const TKey2& _kKey2) {
        auto it = m_kTKey2_1.find(_kKey2);
        if (it == m_kTKey2_1.end()) {
            return false;
        }
        Erase(it->second, _kKey2);
        return true;
    }

    // The contents in key-1 order; absent contents are left out unless asked for.
    std::vector<TContent> GetListContents(bool _bIncludeEmpty) const {
        std::vector<TContent> result;
        result.reserve(m_kContainer_Tkey1.size());
        for (const auto& [key, content] : m_kContainer_Tkey1) {
            if (_bIncludeEmpty || !IsAbsent(content)) {
                result.push_back(content);
            }
        }
        return result;
    }

    std::vector<TKey1> GetAllTkey1List() const {
        return *ContainerHelper::GetDictionaryKeyList(&m_kContainer_Tkey1);
    }
    std::vector<TKey2> GetAllTkey2List() const {
        return *ContainerHelper::GetDictionaryKeyList(&m_kContainer_Tkey2);
    }

    int Count() const { return static_cast<int>(m_kContainer_Tkey1.size()); }

    void clear() {
        m_kContainer_Tkey1.clear();
        m_kContainer_Tkey2.clear();
        m_kTKey1_2.clear();
        m_kTKey2_1.clear();
    }

private:
    template <class M, class K>
    static typename M::mapped_type Find(const M& _kMap, const K& _kKey) {
        auto it = _kMap.find(_kKey);
        return it == _kMap.end() ? typename M::mapped_type{} : it->second;
    }

    void Erase(const TKey1 _kKey1, const TKey2 _kKey2) {
        // Taken by value: the keys may live in the maps being erased from.
        m_kContainer_Tkey1.erase(_kKey1);
        m_kContainer_Tkey2.erase(_kKey2);
        m_kTKey1_2.erase(_kKey1);
        m_kTKey2_1.erase(_kKey2);
    }

    std::map<TKey1, TContent> m_kContainer_Tkey1;  // key 1 -> content
    std::map<TKey2, TContent> m_kContainer_Tkey2;  // key 2 -> content
    std::map<TKey1, TKey2> m_kTKey1_2;             // key 1 -> its key 2
    std::map<TKey2, TKey1> m_kTKey2_1;             // key 2 -> its key 1
};

}  // namespace PublicLib

// A one-to-one map between two key types, searchable from either side; lookups that find nothing
// answer the miss value given at creation.
#pragma once

#include "core/foundation/util/ContainerHelper.h"

#include <map>
#include <vector>

namespace PublicLib {

// Two mirrored maps hold every pair, one per direction, so a search from either side is an
// ordinary map lookup. Add, the removals and Clear must change both maps together: Count and
// IfExistKey1 read only the first map, IfExistKey2 only the second, and they would disagree if one
// side were left behind.
template <class TKey_1, class TKey_2>
class KeyKeyDictionary {
public:
    // Nothing bars a miss value from being stored as a key, so where that can happen ask
    // IfExistKey1 or IfExistKey2 instead of comparing a Find result with it.
    KeyKeyDictionary(TKey_1 _kKey1Error, TKey_2 _kKey2Error)
        : m_Key1Error(_kKey1Error), m_Key2Error(_kKey2Error) {}

    // Either key being taken refuses the pair and changes nothing. With (1, 10) stored, (1, 20),
    // (2, 10) and a second (1, 10) all answer false; an old pair is never overwritten.
    bool Add(const TKey_1& _kKey1, const TKey_2& _kKey2) {
        if (IfExistKey1(_kKey1) || IfExistKey2(_kKey2)) {
            return false;
        }
        m_kSet1_2.emplace(_kKey1, _kKey2);
        m_kSet2_1.emplace(_kKey2, _kKey1);
        return true;
    }

    TKey_2 FindKey2(const TKey_1& _kKey1) const {
        auto it = m_kSet1_2.find(_kKey1);
        return it == m_kSet1_2.end() ? m_Key2Error : it->second;
    }

    TKey_1 FindKey1(const TKey_2& _kKey2) const {
        auto it = m_kSet2_1.find(_kKey2);
        return it == m_kSet2_1.end() ? m_Key1Error : it->second;
    }

    bool IfExistKey1(const TKey_1& _kKey1) const { return m_kSet1_2.contains(_kKey1); }
    bool IfExistKey2(const TKey_2& _kKey2) const { return m_kSet2_1.contains(_kKey2); }

    bool RemoveByKey1(const TKey_1& _kKey1) {
        auto it = m_kSet1_2.find(_kKey1);
        if (it == m_kSet1_2.end()) {
            return false;
        }
        // The mirror entry goes first, because its key is read from the entry that the next line
        // destroys.
        m_kSet2_1.erase(it->second);
        m_kSet1_2.erase(it);
        return true;
    }

    bool RemoveByKey2(const TKey_2& _kKey2) {
        auto it = m_kSet2_1.find(_kKey2);
        if (it == m_kSet2_1.end()) {
            return false;
        }
        // Same order as in RemoveByKey1: it->second is gone once the entry itself is erased.
        m_kSet1_2.erase(it->second);
        m_kSet2_1.erase(it);
        return true;
    }

    std::vector<TKey_2> GetAllKey2() const { return *ContainerHelper::GetDictionaryKeyList(&m_kSet2_1); }
    std::vector<TKey_1> GetAllKey1() const { return *ContainerHelper::GetDictionaryKeyList(&m_kSet1_2); }

    int Count() const { return static_cast<int>(m_kSet1_2.size()); }

    void Clear() {
        m_kSet1_2.clear();
        m_kSet2_1.clear();
    }

private:
    std::map<TKey_1, TKey_2> m_kSet1_2;  // key 1 -> key 2
    std::map<TKey_2, TKey_1> m_kSet2_1;  // key 2 -> key 1
    TKey_1 m_Key1Error;                  // answered by FindKey1 on a miss
    TKey_2 m_Key2Error;                  // answered by FindKey2 on a miss
};

}  // namespace PublicLib

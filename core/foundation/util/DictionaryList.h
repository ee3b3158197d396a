// A keyed map that also keeps its contents in the order they were added.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace PublicLib {

template <class TKey, class TContent>
class DictionaryList {
public:
    DictionaryList() = default;
    // Copies get their own list, so a live view of one never shows the other's changes.
    DictionaryList(const DictionaryList& _kOther)
        : m_kDictionary(_kOther.m_kDictionary),
          m_kListVal(std::make_shared<std::vector<TContent>>(*_kOther.m_kListVal)) {}
    DictionaryList& operator=(const DictionaryList& _kOther) {
        if (this != &_kOther) {
            m_kDictionary = _kOther.m_kDictionary;
            *m_kListVal = *_kOther.m_kListVal;
        }
        return *this;
    }

    bool AddContent(const TKey& _kKey, const TContent& _kContent) {
        if (ContainsKey(_kKey)) {
            return false;
        }
        m_kDictionary.emplace(_kKey, _kContent);
        m_kListVal->push_back(_kContent);
        return true;
    }

    bool ContainsKey(const TKey& _kKey) const { return m_kDictionary.contains(_kKey); }

    TContent GetContent(const TKey& _kKey) const {
        auto it = m_kDictionary.find(_kKey);
        return it == m_kDictionary.end() ? TContent{} : it->second;
    }

    // Drops the key and one copy of its content from the list (the same content may sit under other keys).
    void RemoveContent(const TKey& _kKey) {
        auto it = m_kDictionary.find(_kKey);
        if (it == m_kDictionary.end()) {
            return;
        }
        auto pos = std::find(m_kListVal->begin(), m_kListVal->end(), it->second);
        if (pos != m_kListVal->end()) {
            m_kListVal->erase(pos);
        }
        m_kDictionary.erase(it);
    }

    // Drops every key holding the content and every copy of it in the list.
    void RemoveContentByContent(const TContent& _kContent) {
        const TContent content = _kContent;  // the argument may be an element about to be erased
        std::erase_if(m_kDictionary, [&](const auto& entry) { return entry.second == content; });
        std::erase(*m_kListVal, content);
    }

    // Copy out → a new list; otherwise the container's own list, which follows later changes.
    std::shared_ptr<std::vector<TContent>> GetListContents(bool _bCopyOut) const {
        return _bCopyOut ? std::make_shared<std::vector<TContent>>(*m_kListVal) : m_kListVal;
    }

    int Count() const { return static_cast<int>(m_kDictionary.size()); }

    void clear() {
        m_kDictionary.clear();
        m_kListVal->clear();
    }

private:
    std::map<TKey, TContent> m_kDictionary;  // key -> content
    std::shared_ptr<std::vector<TContent>> m_kListVal =
        std::make_shared<std::vector<TContent>>();  // contents in the order added; shared with live views
};

}  // namespace PublicLib

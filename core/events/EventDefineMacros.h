// The one shape shared by the event payload records: public fields in their declared order, a creation
// form taking one argument per field, and a field description (VisitFields, kRecordName) that names a
// payload and walks its fields generically, as the payload tests do.
//
//   SB_EVENT(E_PatternInvalid, (std::int32_t, iMySID))
//   SB_EVENT_EMPTY(E_KillAllStuff)
//
// A payload whose creation differs from the plain form declares its fields with SB_EVENT_FIELDS and writes
// its own constructor.
#pragma once

#include "engine/reflect/Fields.h"

#include <utility>

// Comma-separated expansion of m over (type, name) pairs; payloads have at most eight fields.
#define SB_EV_LIST_1(m, a) m a
#define SB_EV_LIST_2(m, a, ...) m a, SB_EV_LIST_1(m, __VA_ARGS__)
#define SB_EV_LIST_3(m, a, ...) m a, SB_EV_LIST_2(m, __VA_ARGS__)
#define SB_EV_LIST_4(m, a, ...) m a, SB_EV_LIST_3(m, __VA_ARGS__)
#define SB_EV_LIST_5(m, a, ...) m a, SB_EV_LIST_4(m, __VA_ARGS__)
#define SB_EV_LIST_6(m, a, ...) m a, SB_EV_LIST_5(m, __VA_ARGS__)
#define SB_EV_LIST_7(m, a, ...) m a, SB_EV_LIST_6(m, __VA_ARGS__)
#define SB_EV_LIST_8(m, a, ...) m a, SB_EV_LIST_7(m, __VA_ARGS__)
#define SB_EV_LIST(m, ...) SB_PP_CAT(SB_EV_LIST_, SB_PP_NARG(__VA_ARGS__))(m, __VA_ARGS__)

#define SB_EV_DECLARE_(type, name) type name{};
#define SB_EV_DECLARE(pair) SB_EV_DECLARE_ pair
#define SB_EV_NAME_(type, name) name
#define SB_EV_PARAM_(type, name) type _##name
#define SB_EV_INIT_(type, name) name(std::move(_##name))

// Fields in declared order, value-initialised, plus their description.
#define SB_EVENT_FIELDS(Type, ...)             \
    SB_PP_FOR_EACH(SB_EV_DECLARE, __VA_ARGS__) \
    SB_RECORD(Type, SB_EV_LIST(SB_EV_NAME_, __VA_ARGS__))

// The plain creation form: one argument per field, in field order.
#define SB_EVENT_CREATE(Type, ...) \
    explicit Type(SB_EV_LIST(SB_EV_PARAM_, __VA_ARGS__)) : SB_EV_LIST(SB_EV_INIT_, __VA_ARGS__) {}

// Fields and the plain creation form, for a payload that declares more inside (a nested enumeration).
#define SB_EVENT_BODY(Type, ...)       \
    SB_EVENT_FIELDS(Type, __VA_ARGS__) \
    SB_EVENT_CREATE(Type, __VA_ARGS__)

// A payload created from one argument per field, in field order.
#define SB_EVENT(Type, ...)              \
    struct Type final : IEvent {         \
        SB_EVENT_BODY(Type, __VA_ARGS__) \
    };

// A payload without fields: fired as an empty record.
#define SB_EVENT_EMPTY(Type)     \
    struct Type final : IEvent { \
        SB_RECORD_EMPTY(Type)    \
    };

// Field descriptions of plain records and components: one list of (name, member) per type, visited
// by whoever needs the fields (JSON, the binary save form, deep copies, tests).
//
//   struct cFoo {
//       int iID = 0;
//       std::string strName;
//       SB_RECORD(cFoo, iID, strName)
//   };
//   struct cBar : cFoo {
//       float fSpeed = 1.0f;
//       SB_RECORD_DERIVED(cBar, cFoo, fSpeed)
//   };
//
// A visitor is called as v("iID", iID) for every field, base fields first.
#pragma once

#include <string_view>
#include <type_traits>

#define SB_PP_CAT_(a, b) a##b
// The extra step expands the arguments before they are pasted: SB_PP_CAT(SB_PP_FE_, SB_PP_NARG(a,
// b, c)) becomes SB_PP_FE_3. Given straight to SB_PP_CAT_, which pastes its operands as written,
// it would form the unknown name SB_PP_FE_SB_PP_NARG.
#define SB_PP_CAT(a, b) SB_PP_CAT_(a, b)
// Gives back its 121st argument: 120 placeholders swallow what stands before it, N takes it, and
// the dots take the rest. The number of placeholders must equal the highest number in the list of
// SB_PP_NARG.
#define SB_PP_NARG_(                                                                                         \
    _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22,     \
    _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, \
    _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, \
    _65, _66, _67, _68, _69, _70, _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, _81, _82, _83, _84, _85, \
    _86, _87, _88, _89, _90, _91, _92, _93, _94, _95, _96, _97, _98, _99, _100, _101, _102, _103, _104,      \
    _105, _106, _107, _108, _109, _110, _111, _112, _113, _114, _115, _116, _117, _118, _119, _120, N, ...)  \
    N
// Counts its arguments by putting them in front of a falling list, so each argument pushes the
// list one place to the right. For a, b, c the 120 placeholders take the three names and the
// numbers 120 down to 4, and N is 3. A 121st name would itself land on N, and the pasted macro
// name would not exist, so the record would not compile. An empty list counts as 1, because the
// preprocessor sees one empty argument; records without fields need the EMPTY macros below.
#define SB_PP_NARG(...)                                                                                      \
    SB_PP_NARG_(__VA_ARGS__, 120, 119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, \
                104, 103, 102, 101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 86, 85, 84, 83, \
                82, 81, 80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60,  \
                59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37,  \
                36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,  \
                13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
// Ends the chain. A macro is not expanded again inside its own expansion, so a single recursive
// macro could not walk the list; there is one numbered macro for each length instead.
#define SB_PP_FE_1(m, x) m(x)
// Applies m to the first name and hands the others to the macro one number lower, which keeps the
// order: SB_PP_FE_3(m, a, b, c) gives m(a) m(b) m(c). Nothing is put between the results, so m
// must bring its own separator.
#define SB_PP_FE_2(m, x, ...) m(x) SB_PP_FE_1(m, __VA_ARGS__)
#define SB_PP_FE_3(m, x, ...) m(x) SB_PP_FE_2(m, __VA_ARGS__)
#define SB_PP_FE_4(m, x, ...) m(x) SB_PP_FE_3(m, __VA_ARGS__)
#define SB_PP_FE_5(m, x, ...) m(x) SB_PP_FE_4(m, __VA_ARGS__)
#define SB_PP_FE_6(m, x, ...) m(x) SB_PP_FE_5(m, __VA_ARGS__)
#define SB_PP_FE_7(m, x, ...) m(x) SB_PP_FE_6(m, __VA_ARGS__)
#define SB_PP_FE_8(m, x, ...) m(x) SB_PP_FE_7(m, __VA_ARGS__)
#define SB_PP_FE_9(m, x, ...) m(x) SB_PP_FE_8(m, __VA_ARGS__)
#define SB_PP_FE_10(m, x, ...) m(x) SB_PP_FE_9(m, __VA_ARGS__)
#define SB_PP_FE_11(m, x, ...) m(x) SB_PP_FE_10(m, __VA_ARGS__)
#define SB_PP_FE_12(m, x, ...) m(x) SB_PP_FE_11(m, __VA_ARGS__)
#define SB_PP_FE_13(m, x, ...) m(x) SB_PP_FE_12(m, __VA_ARGS__)
#define SB_PP_FE_14(m, x, ...) m(x) SB_PP_FE_13(m, __VA_ARGS__)
#define SB_PP_FE_15(m, x, ...) m(x) SB_PP_FE_14(m, __VA_ARGS__)
#define SB_PP_FE_16(m, x, ...) m(x) SB_PP_FE_15(m, __VA_ARGS__)
#define SB_PP_FE_17(m, x, ...) m(x) SB_PP_FE_16(m, __VA_ARGS__)
#define SB_PP_FE_18(m, x, ...) m(x) SB_PP_FE_17(m, __VA_ARGS__)
#define SB_PP_FE_19(m, x, ...) m(x) SB_PP_FE_18(m, __VA_ARGS__)
#define SB_PP_FE_20(m, x, ...) m(x) SB_PP_FE_19(m, __VA_ARGS__)
#define SB_PP_FE_21(m, x, ...) m(x) SB_PP_FE_20(m, __VA_ARGS__)
#define SB_PP_FE_22(m, x, ...) m(x) SB_PP_FE_21(m, __VA_ARGS__)
#define SB_PP_FE_23(m, x, ...) m(x) SB_PP_FE_22(m, __VA_ARGS__)
#define SB_PP_FE_24(m, x, ...) m(x) SB_PP_FE_23(m, __VA_ARGS__)
#define SB_PP_FE_25(m, x, ...) m(x) SB_PP_FE_24(m, __VA_ARGS__)
#define SB_PP_FE_26(m, x, ...) m(x) SB_PP_FE_25(m, __VA_ARGS__)
#define SB_PP_FE_27(m, x, ...) m(x) SB_PP_FE_26(m, __VA_ARGS__)
#define SB_PP_FE_28(m, x, ...) m(x) SB_PP_FE_27(m, __VA_ARGS__)
#define SB_PP_FE_29(m, x, ...) m(x) SB_PP_FE_28(m, __VA_ARGS__)
#define SB_PP_FE_30(m, x, ...) m(x) SB_PP_FE_29(m, __VA_ARGS__)
#define SB_PP_FE_31(m, x, ...) m(x) SB_PP_FE_30(m, __VA_ARGS__)
#define SB_PP_FE_32(m, x, ...) m(x) SB_PP_FE_31(m, __VA_ARGS__)
#define SB_PP_FE_33(m, x, ...) m(x) SB_PP_FE_32(m, __VA_ARGS__)
#define SB_PP_FE_34(m, x, ...) m(x) SB_PP_FE_33(m, __VA_ARGS__)
#define SB_PP_FE_35(m, x, ...) m(x) SB_PP_FE_34(m, __VA_ARGS__)
#define SB_PP_FE_36(m, x, ...) m(x) SB_PP_FE_35(m, __VA_ARGS__)
#define SB_PP_FE_37(m, x, ...) m(x) SB_PP_FE_36(m, __VA_ARGS__)
#define SB_PP_FE_38(m, x, ...) m(x) SB_PP_FE_37(m, __VA_ARGS__)
#define SB_PP_FE_39(m, x, ...) m(x) SB_PP_FE_38(m, __VA_ARGS__)
#define SB_PP_FE_40(m, x, ...) m(x) SB_PP_FE_39(m, __VA_ARGS__)
#define SB_PP_FE_41(m, x, ...) m(x) SB_PP_FE_40(m, __VA_ARGS__)
#define SB_PP_FE_42(m, x, ...) m(x) SB_PP_FE_41(m, __VA_ARGS__)
#define SB_PP_FE_43(m, x, ...) m(x) SB_PP_FE_42(m, __VA_ARGS__)
#define SB_PP_FE_44(m, x, ...) m(x) SB_PP_FE_43(m, __VA_ARGS__)
#define SB_PP_FE_45(m, x, ...) m(x) SB_PP_FE_44(m, __VA_ARGS__)
#define SB_PP_FE_46(m, x, ...) m(x) SB_PP_FE_45(m, __VA_ARGS__)
#define SB_PP_FE_47(m, x, ...) m(x) SB_PP_FE_46(m, __VA_ARGS__)
#define SB_PP_FE_48(m, x, ...) m(x) SB_PP_FE_47(m, __VA_ARGS__)
#define SB_PP_FE_49(m, x, ...) m(x) SB_PP_FE_48(m, __VA_ARGS__)
#define SB_PP_FE_50(m, x, ...) m(x) SB_PP_FE_49(m, __VA_ARGS__)
#define SB_PP_FE_51(m, x, ...) m(x) SB_PP_FE_50(m, __VA_ARGS__)
#define SB_PP_FE_52(m, x, ...) m(x) SB_PP_FE_51(m, __VA_ARGS__)
#define SB_PP_FE_53(m, x, ...) m(x) SB_PP_FE_52(m, __VA_ARGS__)
#define SB_PP_FE_54(m, x, ...) m(x) SB_PP_FE_53(m, __VA_ARGS__)
#define SB_PP_FE_55(m, x, ...) m(x) SB_PP_FE_54(m, __VA_ARGS__)
#define SB_PP_FE_56(m, x, ...) m(x) SB_PP_FE_55(m, __VA_ARGS__)
#define SB_PP_FE_57(m, x, ...) m(x) SB_PP_FE_56(m, __VA_ARGS__)
#define SB_PP_FE_58(m, x, ...) m(x) SB_PP_FE_57(m, __VA_ARGS__)
#define SB_PP_FE_59(m, x, ...) m(x) SB_PP_FE_58(m, __VA_ARGS__)
#define SB_PP_FE_60(m, x, ...) m(x) SB_PP_FE_59(m, __VA_ARGS__)
#define SB_PP_FE_61(m, x, ...) m(x) SB_PP_FE_60(m, __VA_ARGS__)
#define SB_PP_FE_62(m, x, ...) m(x) SB_PP_FE_61(m, __VA_ARGS__)
#define SB_PP_FE_63(m, x, ...) m(x) SB_PP_FE_62(m, __VA_ARGS__)
#define SB_PP_FE_64(m, x, ...) m(x) SB_PP_FE_63(m, __VA_ARGS__)
#define SB_PP_FE_65(m, x, ...) m(x) SB_PP_FE_64(m, __VA_ARGS__)
#define SB_PP_FE_66(m, x, ...) m(x) SB_PP_FE_65(m, __VA_ARGS__)
#define SB_PP_FE_67(m, x, ...) m(x) SB_PP_FE_66(m, __VA_ARGS__)
#define SB_PP_FE_68(m, x, ...) m(x) SB_PP_FE_67(m, __VA_ARGS__)
#define SB_PP_FE_69(m, x, ...) m(x) SB_PP_FE_68(m, __VA_ARGS__)
#define SB_PP_FE_70(m, x, ...) m(x) SB_PP_FE_69(m, __VA_ARGS__)
#define SB_PP_FE_71(m, x, ...) m(x) SB_PP_FE_70(m, __VA_ARGS__)
#define SB_PP_FE_72(m, x, ...) m(x) SB_PP_FE_71(m, __VA_ARGS__)
#define SB_PP_FE_73(m, x, ...) m(x) SB_PP_FE_72(m, __VA_ARGS__)
#define SB_PP_FE_74(m, x, ...) m(x) SB_PP_FE_73(m, __VA_ARGS__)
#define SB_PP_FE_75(m, x, ...) m(x) SB_PP_FE_74(m, __VA_ARGS__)
#define SB_PP_FE_76(m, x, ...) m(x) SB_PP_FE_75(m, __VA_ARGS__)
#define SB_PP_FE_77(m, x, ...) m(x) SB_PP_FE_76(m, __VA_ARGS__)
#define SB_PP_FE_78(m, x, ...) m(x) SB_PP_FE_77(m, __VA_ARGS__)
#define SB_PP_FE_79(m, x, ...) m(x) SB_PP_FE_78(m, __VA_ARGS__)
#define SB_PP_FE_80(m, x, ...) m(x) SB_PP_FE_79(m, __VA_ARGS__)
#define SB_PP_FE_81(m, x, ...) m(x) SB_PP_FE_80(m, __VA_ARGS__)
#define SB_PP_FE_82(m, x, ...) m(x) SB_PP_FE_81(m, __VA_ARGS__)
#define SB_PP_FE_83(m, x, ...) m(x) SB_PP_FE_82(m, __VA_ARGS__)
#define SB_PP_FE_84(m, x, ...) m(x) SB_PP_FE_83(m, __VA_ARGS__)
#define SB_PP_FE_85(m, x, ...) m(x) SB_PP_FE_84(m, __VA_ARGS__)
#define SB_PP_FE_86(m, x, ...) m(x) SB_PP_FE_85(m, __VA_ARGS__)
#define SB_PP_FE_87(m, x, ...) m(x) SB_PP_FE_86(m, __VA_ARGS__)
#define SB_PP_FE_88(m, x, ...) m(x) SB_PP_FE_87(m, __VA_ARGS__)
#define SB_PP_FE_89(m, x, ...) m(x) SB_PP_FE_88(m, __VA_ARGS__)
#define SB_PP_FE_90(m, x, ...) m(x) SB_PP_FE_89(m, __VA_ARGS__)
#define SB_PP_FE_91(m, x, ...) m(x) SB_PP_FE_90(m, __VA_ARGS__)
#define SB_PP_FE_92(m, x, ...) m(x) SB_PP_FE_91(m, __VA_ARGS__)
#define SB_PP_FE_93(m, x, ...) m(x) SB_PP_FE_92(m, __VA_ARGS__)
#define SB_PP_FE_94(m, x, ...) m(x) SB_PP_FE_93(m, __VA_ARGS__)
#define SB_PP_FE_95(m, x, ...) m(x) SB_PP_FE_94(m, __VA_ARGS__)
#define SB_PP_FE_96(m, x, ...) m(x) SB_PP_FE_95(m, __VA_ARGS__)
#define SB_PP_FE_97(m, x, ...) m(x) SB_PP_FE_96(m, __VA_ARGS__)
#define SB_PP_FE_98(m, x, ...) m(x) SB_PP_FE_97(m, __VA_ARGS__)
#define SB_PP_FE_99(m, x, ...) m(x) SB_PP_FE_98(m, __VA_ARGS__)
#define SB_PP_FE_100(m, x, ...) m(x) SB_PP_FE_99(m, __VA_ARGS__)
#define SB_PP_FE_101(m, x, ...) m(x) SB_PP_FE_100(m, __VA_ARGS__)
#define SB_PP_FE_102(m, x, ...) m(x) SB_PP_FE_101(m, __VA_ARGS__)
#define SB_PP_FE_103(m, x, ...) m(x) SB_PP_FE_102(m, __VA_ARGS__)
#define SB_PP_FE_104(m, x, ...) m(x) SB_PP_FE_103(m, __VA_ARGS__)
#define SB_PP_FE_105(m, x, ...) m(x) SB_PP_FE_104(m, __VA_ARGS__)
#define SB_PP_FE_106(m, x, ...) m(x) SB_PP_FE_105(m, __VA_ARGS__)
#define SB_PP_FE_107(m, x, ...) m(x) SB_PP_FE_106(m, __VA_ARGS__)
#define SB_PP_FE_108(m, x, ...) m(x) SB_PP_FE_107(m, __VA_ARGS__)
#define SB_PP_FE_109(m, x, ...) m(x) SB_PP_FE_108(m, __VA_ARGS__)
#define SB_PP_FE_110(m, x, ...) m(x) SB_PP_FE_109(m, __VA_ARGS__)
#define SB_PP_FE_111(m, x, ...) m(x) SB_PP_FE_110(m, __VA_ARGS__)
#define SB_PP_FE_112(m, x, ...) m(x) SB_PP_FE_111(m, __VA_ARGS__)
#define SB_PP_FE_113(m, x, ...) m(x) SB_PP_FE_112(m, __VA_ARGS__)
#define SB_PP_FE_114(m, x, ...) m(x) SB_PP_FE_113(m, __VA_ARGS__)
#define SB_PP_FE_115(m, x, ...) m(x) SB_PP_FE_114(m, __VA_ARGS__)
#define SB_PP_FE_116(m, x, ...) m(x) SB_PP_FE_115(m, __VA_ARGS__)
#define SB_PP_FE_117(m, x, ...) m(x) SB_PP_FE_116(m, __VA_ARGS__)
#define SB_PP_FE_118(m, x, ...) m(x) SB_PP_FE_117(m, __VA_ARGS__)
#define SB_PP_FE_119(m, x, ...) m(x) SB_PP_FE_118(m, __VA_ARGS__)
// The longest list allowed. Raising the limit takes three matching changes: more placeholders in
// SB_PP_NARG_, higher numbers at the front of the list in SB_PP_NARG, and further SB_PP_FE_ macros
// here, each calling the one before it.
#define SB_PP_FE_120(m, x, ...) m(x) SB_PP_FE_119(m, __VA_ARGS__)
// Picks the macro for the length of the list and calls it: for iID, strName the count is 2, the
// paste gives SB_PP_FE_2, and the result is m(iID) m(strName).
#define SB_PP_FOR_EACH(m, ...) SB_PP_CAT(SB_PP_FE_, SB_PP_NARG(__VA_ARGS__))(m, __VA_ARGS__)

// Turns iID into v("iID", iID); with the semicolon that separates the calls. The key is the
// member's spelling, so renaming a member also changes the key, and a visitor that stores data by
// name would no longer find it under the old one. v is the parameter of the VisitFields around it,
// so this works only there.
#define SB_FIELD_VISIT_(f) v(#f, f);

// Goes inside the class body. The two overloads differ in what the visitor gets: a changeable
// reference to each member from a non-const object, a const one from a const object, so loading
// and saving can share one list. Fields come in the order of this list, not of their declaration,
// and a member left out is silently skipped. v is not forwarded, because the same visitor takes
// every field. The name is the text of Type as written, so no namespace is added.
#define SB_RECORD(Type, ...)                                                \
    [[maybe_unused]] static constexpr std::string_view kRecordName = #Type; \
    template <class V>                                                      \
    void VisitFields(V&& v) {                                               \
        SB_PP_FOR_EACH(SB_FIELD_VISIT_, __VA_ARGS__)                        \
    }                                                                       \
    template <class V>                                                      \
    void VisitFields(V&& v) const {                                         \
        SB_PP_FOR_EACH(SB_FIELD_VISIT_, __VA_ARGS__)                        \
    }

// Base must have a VisitFields of its own; if it is derived too, the calls start from the root.
// For cBar above, the visitor sees iID, strName, fSpeed. The same visitor object is passed on by
// reference, so state it gathers in the base carries over. A derived class that leaves the macro
// out still compiles but inherits kRecordName and VisitFields, and so describes itself under the
// base's name without its own fields.
#define SB_RECORD_DERIVED(Type, Base, ...)                                  \
    [[maybe_unused]] static constexpr std::string_view kRecordName = #Type; \
    template <class V>                                                      \
    void VisitFields(V&& v) {                                               \
        Base::VisitFields(v);                                               \
        SB_PP_FOR_EACH(SB_FIELD_VISIT_, __VA_ARGS__)                        \
    }                                                                       \
    template <class V>                                                      \
    void VisitFields(V&& v) const {                                         \
        Base::VisitFields(v);                                               \
        SB_PP_FOR_EACH(SB_FIELD_VISIT_, __VA_ARGS__)                        \
    }

// A record with no fields of its own (a marker, or a base that only adds operations).
#define SB_RECORD_EMPTY(Type)                                               \
    [[maybe_unused]] static constexpr std::string_view kRecordName = #Type; \
    template <class V>                                                      \
    void VisitFields(V&&) {}                                                \
    template <class V>                                                      \
    void VisitFields(V&&) const {}

// A derived record that adds no fields of its own (its base's fields only).
#define SB_RECORD_DERIVED_EMPTY(Type, Base)                                 \
    [[maybe_unused]] static constexpr std::string_view kRecordName = #Type; \
    template <class V>                                                      \
    void VisitFields(V&& v) {                                               \
        Base::VisitFields(v);                                               \
    }                                                                       \
    template <class V>                                                      \
    void VisitFields(V&& v) const {                                         \
        Base::VisitFields(v);                                               \
    }

// An enum that record fields hold, under the type name the binary save form gives it (a .NET
// BinaryFormatter writes an enum value as an object of the enum's type). After the enum, in its
// namespace:   SB_ENUM(E_KIND)
#define SB_ENUM(Type)                                              \
    [[maybe_unused]] constexpr std::string_view SbEnumName(Type) { \
        return #Type;                                              \
    }

// Fields under names of their own, for classes whose members are private:
//   SB_NAMED_FIELDS(Camera, SB_FIELD("fieldOfView", fieldOfView_) SB_FIELD("near", near_))
// A base's fields come first with SB_BASE_FIELDS(Base).
#define SB_FIELD(key, member) v(key, member);
// Uses the v of the surrounding VisitFields, so it belongs inside SB_NAMED_FIELDS. Entries run in
// the order written: it has to stand before the SB_FIELD entries for the base's fields to come
// first.
#define SB_BASE_FIELDS(Base) Base::VisitFields(v);
// Entries are set side by side without commas, since each one expands to a whole statement:
// SB_FIELD("near", near_) becomes v("near", near_); and a comma after it would not compile. The
// entries are not counted, so the limit of 120 does not apply here. Keys are given apart from the
// members, so a private member can be renamed without changing its key.
#define SB_NAMED_FIELDS(Type, ...)                                          \
    [[maybe_unused]] static constexpr std::string_view kRecordName = #Type; \
    template <class V>                                                      \
    void VisitFields(V&& v) {                                               \
        __VA_ARGS__                                                         \
    }                                                                       \
    template <class V>                                                      \
    void VisitFields(V&& v) const {                                         \
        __VA_ARGS__                                                         \
    }

namespace engine::reflect {

// Takes a field of any type and does nothing; Record uses it to ask whether VisitFields can be
// called, without running it. T& also binds to the const members that the const overload hands
// out, as T is then deduced const.
struct ProbeVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};

// True for types that describe their fields with SB_RECORD.
template <class T>
concept Record = requires(T& t) {
    // VisitFields returns plain void, so this checks that the call is well formed without
    // compiling the body: a field that some visitor cannot take shows up only when that visitor is
    // applied. The empty and named field macros satisfy the concept too, and so does a class that
    // merely inherits from a record.
    t.VisitFields(ProbeVisitor{});
    T::kRecordName;
};

}  // namespace engine::reflect

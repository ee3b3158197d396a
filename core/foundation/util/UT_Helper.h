// The few fixed ways game code talks to the engine: delayed actions on tween sequences, ray queries by
// layer name and tag, hierarchy searches, small vector and number formulas, guarded parsing, and platform
// queries. Stateless except for a cache of layer names and one reused hit list. Main thread only.
//
// Absent input is a null pointer (lists, objects), an empty std::function or an empty handle; a string
// handed to a converter is absent when the pointer is null.
#pragma once

#include "core/foundation/util/AbsentValue.h"
#include "core/foundation/util/PublicLibTuples.h"
#include "core/foundation/util/StringSplitHelper.h"
#include "core/foundation/util/VectorInt32.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Object;
class Renderer;
class Transform;
}  // namespace engine

class UT_Helper {
public:
    template <class T>
    using ConvertStr2DstT = std::function<T(const char*)>;
    template <class T>
    using ConvertT2Str = std::function<std::string(const T&, char)>;

    // --- Delayed actions and tween sequences -----------------------------------------------------------
    // An owner, when given, binds the sequence to it: once the owner is destroyed nothing pending runs.
    // An empty handle stands for "none".

    // Delay <= 0 runs the action inside the call and gives none.
    static engine::Sequence SequenceSingleOP(std::function<void()> _kAction, float _fDelay,
                                             engine::Object* _kOwner = nullptr);
    static engine::Sequence SequenceSingleOPAndCallBack(const engine::Tween& _kTween, float _fDelay,
                                                        std::function<void()> _kCallBack,
                                                        engine::Object* _kOwner = nullptr);
    // Each action with a delay <= 0 runs inside the call; the others run in turn, B's delay counted
    // after A's part.
    static engine::Sequence SequenceTwoOP(std::function<void()> _kActionA, float _fDelayA,
                                          std::function<void()> _kActionB, float _fDelayB,
                                          engine::Object* _kOwner = nullptr);
    static engine::Sequence SequenceForScall(const engine::Tween& _kTween0, float _fDelay,
                                             const engine::Tween& _kTween1, float _fDelay1,
                                             std::function<void()> _kCallBack,
                                             engine::Object* _kOwner = nullptr);
    static engine::Sequence TweenMovePostion(engine::Transform* _kTrans, const engine::Vec3& _vDstPos,
                                             float _fDuration, float _fDelay, engine::Ease _eEase);

    // --- Ray queries --------------------------------------------------------------------------------------
    // Directions are normalised first; out points start at zero and stay zero without a hit; a layer
    // name that no layer bears selects no layer (an error is logged); an absent list of names hits
    // nothing.

    static constexpr float cfDefaultRayLength = 999.0f;

    static bool GetTheFirstHitByGivenSrcPointDirAndLayer(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                         std::string_view _strLayer, engine::Vec3& _vOutPoint,
                                                         float _fDistance = cfDefaultRayLength);
    static bool GetTheFirstHitByGivenSrcPointDirAndLayers(const engine::Vec3& _vSrc,
                                                          const engine::Vec3& _vDir,
                                                          const std::vector<std::string>* _kLayers,
                                                          engine::Vec3& _vOutPoint,
                                                          float _fDistanceLimit = cfDefaultRayLength);
    // The first hit, in the order the engine reports them, whose object carries the tag.
    static bool GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(const engine::Vec3& _vSrc,
                                                               const engine::Vec3& _vDir,
                                                               std::string_view _strLayer,
                                                               std::string_view _strTag,
                                                               engine::Vec3& _vOutPoint, float _fDistance);
    static bool IfExistHitByGivenSrcPointDirAndLayerAndTag(const engine::Vec3& _vSrc,
                                                           const engine::Vec3& _vDir,
                                                           std::string_view _strLayer,
                                                           std::string_view _strTag, float _fDistance);
    static bool IfExistHitByGivenSrcPointDirAndLayer(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                     std::string_view _strLayer, float _fDistance);
    static bool IfExistHitByGivenSrcPointDirAndLayer_Dirs(const engine::Vec3& _vSrc,
                                                          const std::vector<engine::Vec3>* _kDirs,
                                                          std::string_view _strLayer, float _fDistance);
    static std::vector<engine::RaycastHit> GetAllHitByGivenSrcPointDirAndLayer(const engine::Vec3& _vSrc,
                                                                               const engine::Vec3& _vDir,
                                                                               std::string_view _strLayer,
                                                                               float _fDistance);
    static std::vector<engine::RaycastHit> GetAllHitByGivenSrcPointDirAndLayers(
        const engine::Vec3& _vSrc, const engine::Vec3& _vDir, const std::vector<std::string>* _kLayers,
        float _fDistance);
    static std::vector<engine::RaycastHit> GetAllHitByGivenSrcPointDirAndLayers(
        const engine::Ray& _kRay, const std::vector<std::string>* _kLayers, float _fDistance);
    // The first of the engine's hits, not re-sorted.
    static bool GetFirstHitByGivenSrcPointDirAndLayers(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                       const std::vector<std::string>* _kLayers,
                                                       float _fDistance, engine::RaycastHit& _kOutHit);
    // The same on a layer mask built once by the caller; allocates nothing (for rays cast every frame).
    static bool GetFirstHitByGivenSrcPointDirAndLayerMask(const engine::Vec3& _vSrc,
                                                          const engine::Vec3& _vDir,
                                                          std::uint32_t _iLayerMask, float _fDistance,
                                                          engine::RaycastHit& _kOutHit);
    // A negative ray length means the distance from source to destination; with _bOmitHeight the
    // source takes the destination's height first.
    static bool IfWouldCollid(const engine::Vec3& _vSrc, const engine::Vec3& _vDst,
                              std::string_view _strLayer, float _fRayLength, bool _bOmitHeight);
    static engine::Vec3 GetFirstWorldCollidPosByScreenTouch(const engine::Camera* _kCamera,
                                                            const engine::Vec2& _vScreenPos,
                                                            std::string_view _strLayer,
                                                            float _fDefaultDistance);

    // Bit of each named layer; none (and a logged error) for a name no layer bears.
    static std::uint32_t LayerMaskOfName(std::string_view _strLayer);
    static std::uint32_t LayerMaskOfNames(const std::vector<std::string>* _kLayers);

    // --- Scene hierarchy, renderers, colliders and layers --------------------------------------------------

    // Depth-first, pre-order, children in order; the node itself is never a match.
    static engine::Transform* FindFirstRightChildTransByName(const engine::Transform* _kTrans,
                                                             std::string_view _strName);
    // Present, not queued for destruction and active in the hierarchy: a pooled object back in its pool
    // is inactive. Targets and muzzles held by handle count only while this holds.
    static bool IsLiveInScene(const engine::Transform* _kTrans);
    static void DeleteEffectObjectAndMoveAwayFromWorld(engine::GameObject* _kObj);
    static void SetRendererArrayOpenOrClose(const std::vector<engine::Ref<engine::Renderer>>* _kRenderers,
                                            bool _bOpen);
    template <class T>
    static T* GetMyColliderDetail(engine::Collider* _kCollider) {
        static_assert(std::is_same_v<T, engine::BoxCollider> || std::is_same_v<T, engine::CapsuleCollider> ||
                          std::is_same_v<T, engine::SphereCollider>,
                      "a box, capsule or sphere collider");
        return dynamic_cast<T*>(_kCollider);
    }
    static std::string GetLayerNameByInt(int _iLayer);
    static bool IfGBLayerEqulGiven(const engine::GameObject* _kObj, std::string_view _strLayer);

    // --- Vectors and numbers
    // ----------------------------------------------------------------------------------

    static float ComputeDistance(const engine::Vec3& _vA, const engine::Vec3& _vB, bool _b3D);
    static float GetVector3ARotate2Vector3BEureAngles(const engine::Vec3& _vA, const engine::Vec3& _vB);
    static engine::Vec3 CaculateDstVector3(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                           float _fDistance);
    static engine::Vec3 ComputeDstPostionByDirAndDistanceAndPointedY(const engine::Vec3& _vSrc,
                                                                     const engine::Vec3& _vDir,
                                                                     float _fDistance, float _fHeight);
    static engine::Vec3 ComputePlaneDirOmitY(const engine::Vec3& _vStart, const engine::Vec3& _vEnd);
    static float GetFloatCeilAndAbs(float _fValue, bool _bAbs);
    static float GetInRangeFloat(float _fValue, float _fMin, float _fMax, float _fMargin);
    static int GetInRangeInt(int _iValue, int _iMin, int _iMax, int _iMargin);
    static float SafeReturnInRangeFloat(float _fValue, float _fBound1, float _fBound2);
    static int SafeReturnInRangeInt(int _iValue, int _iBound1, int _iBound2);
    // Roots of a·x² + b·x + c = 0; a = 0 (or NaN) gives -c / b twice.
    static PublicLib::Pair<float, float> GetEquationResult(float _fA, float _fB, float _fC);
    static float GetInRangeValAVEByTimes(const PublicLib::Vector2Int32& _kRange, int _iTimes);
    // A chance in ten-thousandths.
    static bool IfPerOK(int _iPer);

    // --- Parsing and generic list helpers
    // ---------------------------------------------------------------------

    static bool SafeParseString2Int(std::string_view _strIn, int& _iOut);
    static bool SafeParseString2Float(std::string_view _strIn, float& _fOut);
    static bool SafeParseString2Vector2Int(std::string_view _strIn, PublicLib::Vector2Int32& _kOut,
                                           char _cSeparator);
    static bool SafeParseString2Vector2(std::string_view _strIn, engine::Vec2& _vOut, char _cSeparator);
    // Appends to the list, which is not cleared first; stops at the first bad piece.
    static bool SafeParseString2Vector2IntArray(std::string_view _strIn,
                                                std::vector<PublicLib::Vector2Int32>* _kList,
                                                char _cSeparator1, char _cSeparator2);

    template <class T>
    static int SplitStringIntoList_T(std::vector<T>* _listIn, std::string_view _strIn, char _cSeparator,
                                     const ConvertStr2DstT<T>& _kConvert) {
        if (!_listIn) {
            engine::Log::Error("嗨，你传入的_listIn为空！");
            return 0;
        }
        _listIn->clear();
        if (_strIn.empty()) {
            engine::Log::Error("嗨，你传入的_strIn为空！");
            return 0;
        }
        for (std::string_view piece : PublicLib::StringSplitHelper::SplitKeepingEmpty(_strIn, _cSeparator)) {
            if (piece.empty()) {
                engine::Log::Error("_strArray中有空字符窜！");
                return 0;
            }
            const std::string text(piece);
            _listIn->push_back(_kConvert(text.c_str()));
        }
        return static_cast<int>(_listIn->size());
    }

    template <class T>
    static T GetStringTop_T(std::string_view _strIn, char _cSeparator, const ConvertStr2DstT<T>& _kConvert) {
        if (_strIn.empty()) {
            engine::Log::Error("嗨，你传入的_strIn为空！");
            return _kConvert(nullptr);
        }
        const auto pieces = PublicLib::StringSplitHelper::SplitKeepingEmpty(_strIn, _cSeparator);
        if (pieces.empty() || pieces.front().empty()) {
            engine::Log::Error("_strIn拆分过程中出错！");
            return _kConvert(nullptr);
        }
        const std::string text(pieces.front());
        return _kConvert(text.c_str());
    }

    template <class T>
    static std::string PushTypeIntoString(const T& _kValue, char _cSeparator,
                                          const ConvertT2Str<T>& _kConvert) {
        return _kConvert ? _kConvert(_kValue, _cSeparator) : std::string();
    }

    template <class T>
    static bool IfExistNullInListContainer(const std::vector<T>* _kList) {
        if (!_kList) {
            return true;
        }
        for (const T& e : *_kList) {
            if (PublicLib::IsAbsent(e)) {
                return true;
            }
        }
        return false;
    }
    template <class T>
    static bool IfExistNullInArrayContainer(const std::vector<T>* _kArray) {
        return IfExistNullInListContainer(_kArray);
    }

    // --- Platform and device
    // ---------------------------------------------------------------------------------

    // The shipped read-only content (the assets root).
    static std::string GetStreamingAssetsPath();
    // The writable data directory (saves, preferences).
    static std::string GetPersistentDataPath();
    static bool IfCurrentMobileSystem();
    static bool IfCurrentPCSystem();
    // This install's identifier: random, made once and kept in the preference store; "none" on failure.
    static std::string GetAndroidID();
    // Preference key of that identifier.
    static constexpr const char* csInstallIdKey = "DeviceInstallId";
    // The code cut to one UTF-16 unit, as UTF-8 text.
    static std::string GetIntASCII2Char(int _iCode);
    // Base64 cipher text out when encrypting, in when decrypting; "" for empty text or any failure.
    static std::string EncrptyDecryptStringByUsingDES(std::string_view _strIn, bool _bEncrypt);

private:
    static std::string GetEncryptKey();
    static void RefreshAddNewLayer(int _iLayer);
    // Name → index of every named layer met so far; never cleared.
    static std::unordered_map<std::string, int>& skLayerNameInt();
};

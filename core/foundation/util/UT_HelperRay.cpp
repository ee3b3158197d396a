// Ray queries filtered by layer names and tags. Triggers are seen as the physics defaults say.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

// Turns one layer name into the single-bit mask the physics queries take: a layer with index 8
// gives 1 << 8 = 256.
std::uint32_t UT_Helper::LayerMaskOfName(std::string_view _strLayer) {
    // An unknown name selects no layer: shifting its index -1 would pick layer 31 and hit whatever sits
    // there.
    const int layer = engine::LayerMask::NameToLayer(_strLayer);
    // The shift below is defined only for 0 to 31, so an index outside that range gives the empty
    // mask and a log line.
    if (layer < 0 || layer > 31) {
        engine::Log::Error("no layer is named \"{}\": the query sees no layer", _strLayer);
        return 0;
    }
    return 1u << static_cast<unsigned>(layer);
}

// Joins the bits of the named layers: indexes 3 and 5 give 8 | 32 = 40. A null or empty list gives
// 0, a repeated name changes nothing, and an unknown name adds no bit and is logged by
// LayerMaskOfName.
std::uint32_t UT_Helper::LayerMaskOfNames(const std::vector<std::string>* _kLayers) {
    std::uint32_t mask = 0;
    if (_kLayers) {
        for (const std::string& name : *_kLayers) {
            mask |= LayerMaskOfName(name);
        }
    }
    return mask;
}

namespace {

// Shared body of the point queries. The direction is normalized here, so length is a world
// distance however long dir is. Since a miss leaves outPoint at zero, only the return value tells
// a miss from a hit at the origin.
bool FirstPoint(const engine::Vec3& src, const engine::Vec3& dir, std::uint32_t mask, float length,
                engine::Vec3& outPoint) {
    // Cleared before the cast, so a miss does not leave the caller's old value. As src is read
    // after this, outPoint must not be the same variable as src.
    outPoint = engine::math::kZero;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(src, engine::math::Normalized(dir), hit, length, mask)) {
        return false;
    }
    outPoint = hit.point;
    return true;
}

}  // namespace

// Hit point on a single layer. On a miss _vOutPoint is zero, not its former value.
bool UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                         std::string_view _strLayer, engine::Vec3& _vOutPoint,
                                                         float _fDistance) {
    return FirstPoint(_vSrc, _vDir, LayerMaskOfName(_strLayer), _fDistance, _vOutPoint);
}

// The same query over the union of several layers. A null or empty list casts with an empty mask.
bool UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayers(const engine::Vec3& _vSrc,
                                                          const engine::Vec3& _vDir,
                                                          const std::vector<std::string>* _kLayers,
                                                          engine::Vec3& _vOutPoint, float _fDistanceLimit) {
    return FirstPoint(_vSrc, _vDir, LayerMaskOfNames(_kLayers), _fDistanceLimit, _vOutPoint);
}

// Goes through the hits on the layer and takes the first one whose object carries the tag, so an
// object with another tag standing in front does not hide it. That hit is the nearest only as long
// as RaycastAll lists hits by distance.
bool UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(const engine::Vec3& _vSrc,
                                                               const engine::Vec3& _vDir,
                                                               std::string_view _strLayer,
                                                               std::string_view _strTag,
                                                               engine::Vec3& _vOutPoint, float _fDistance) {
    // Cleared first, so the point is zero when no hit carries the tag.
    _vOutPoint = engine::math::kZero;
    // The character's checkers cast several of these on every physics step: one list, reused (main
    // thread only, and nothing below calls back into this).
    static std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(_vSrc, engine::math::Normalized(_vDir), hits, _fDistance,
                                LayerMaskOfName(_strLayer));
    for (const engine::RaycastHit& hit : hits) {
        const engine::GameObject* obj = hit.gameObject();
        // A hit may come without a game object. It is passed over, and the search goes on with the
        // next one.
        if (obj && obj->CompareTag(_strTag)) {
            _vOutPoint = hit.point;
            return true;
        }
    }
    return false;
}

// Yes-or-no form of the tagged query: the point is found as usual and thrown away here.
bool UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(const engine::Vec3& _vSrc,
                                                           const engine::Vec3& _vDir,
                                                           std::string_view _strLayer,
                                                           std::string_view _strTag, float _fDistance) {
    engine::Vec3 point;
    return GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(_vSrc, _vDir, _strLayer, _strTag, point,
                                                          _fDistance);
}

// Yes-or-no query on one layer. It uses the Raycast form without hit data, as nobody asks for the
// point.
bool UT_Helper::IfExistHitByGivenSrcPointDirAndLayer(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                     std::string_view _strLayer, float _fDistance) {
    return engine::Physics::Raycast(_vSrc, engine::math::Normalized(_vDir), _fDistance,
                                    LayerMaskOfName(_strLayer));
}

// Tries the directions in list order and stops at the first that hits, so likely directions are
// best put first. A null or empty list answers false. The layer name is looked up again for each
// direction tried, so an unknown name is logged as many times.
bool UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(const engine::Vec3& _vSrc,
                                                          const std::vector<engine::Vec3>* _kDirs,
                                                          std::string_view _strLayer, float _fDistance) {
    if (!_kDirs) {
        return false;
    }
    for (const engine::Vec3& dir : *_kDirs) {
        if (IfExistHitByGivenSrcPointDirAndLayer(_vSrc, dir, _strLayer, _fDistance)) {
            return true;
        }
    }
    return false;
}

// Returns a list of its own on each call, so the caller may keep it, unlike the reused list of the
// tagged query.
std::vector<engine::RaycastHit> UT_Helper::GetAllHitByGivenSrcPointDirAndLayer(const engine::Vec3& _vSrc,
                                                                               const engine::Vec3& _vDir,
                                                                               std::string_view _strLayer,
                                                                               float _fDistance) {
    return engine::Physics::RaycastAll(_vSrc, engine::math::Normalized(_vDir), _fDistance,
                                       LayerMaskOfName(_strLayer));
}

// Hits on the union of the named layers, from one cast. The list does not say which name matched;
// that has to be read from the hit objects.
std::vector<engine::RaycastHit> UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(
    const engine::Vec3& _vSrc, const engine::Vec3& _vDir, const std::vector<std::string>* _kLayers,
    float _fDistance) {
    return engine::Physics::RaycastAll(_vSrc, engine::math::Normalized(_vDir), _fDistance,
                                       LayerMaskOfNames(_kLayers));
}

// Ray form: unpacks origin and direction and leaves the normalizing to the overload above.
std::vector<engine::RaycastHit> UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(
    const engine::Ray& _kRay, const std::vector<std::string>* _kLayers, float _fDistance) {
    return GetAllHitByGivenSrcPointDirAndLayers(_kRay.origin, _kRay.direction, _kLayers, _fDistance);
}

// Builds the mask from the names and passes it on. A null list, or one with no known name, gives
// mask 0 and so false without a cast.
bool UT_Helper::GetFirstHitByGivenSrcPointDirAndLayers(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                       const std::vector<std::string>* _kLayers,
                                                       float _fDistance, engine::RaycastHit& _kOutHit) {
    return GetFirstHitByGivenSrcPointDirAndLayerMask(_vSrc, _vDir, LayerMaskOfNames(_kLayers), _fDistance,
                                                     _kOutHit);
}

// Full hit record for a ready-made mask. On false _kOutHit is a default record, with nothing left
// over from an earlier query.
bool UT_Helper::GetFirstHitByGivenSrcPointDirAndLayerMask(const engine::Vec3& _vSrc,
                                                          const engine::Vec3& _vDir,
                                                          std::uint32_t _iLayerMask, float _fDistance,
                                                          engine::RaycastHit& _kOutHit) {
    // The engine lists hits nearest first, so its first is the nearest one.
    _kOutHit = engine::RaycastHit{};
    // The mask is tested first, so an empty one answers false before the physics is asked.
    return _iLayerMask != 0 && engine::Physics::Raycast(_vSrc, engine::math::Normalized(_vDir), _kOutHit,
                                                        _fDistance, _iLayerMask);
}

// Asks whether something on the layer lies on the way from _vSrc to _vDst. A negative _fRayLength
// means as far as the destination; any other value is the ray's own length, which may stop short
// of it or run past it. With height omitted, going from (0,5,0) to (3,0,4) casts from (0,0,0) over
// a length of 5.
bool UT_Helper::IfWouldCollid(const engine::Vec3& _vSrc, const engine::Vec3& _vDst,
                              std::string_view _strLayer, float _fRayLength, bool _bOmitHeight) {
    engine::Vec3 src = _vSrc;
    if (_bOmitHeight) {
        // Raising or lowering the start to the destination's height makes the ray level.
        src.y = _vDst.y;
    }
    const engine::Vec3 dir = engine::math::Normalized(_vDst - src);
    // Points that coincide give no direction to cast in. With height omitted this also covers two
    // points straight above one another.
    if (dir == engine::math::kZero || _strLayer.empty()) {
        return false;
    }
    // Measured from the adjusted start, so with height omitted it is the level distance.
    const float length = _fRayLength < 0.0f ? engine::math::Distance(src, _vDst) : _fRayLength;
    return engine::Physics::Raycast(src, dir, length, LayerMaskOfName(_strLayer));
}

// Casts from the camera through a screen point and returns where the layer is struck. A null
// camera and a miss both return zero, so the caller can't tell them from a hit at the origin.
engine::Vec3 UT_Helper::GetFirstWorldCollidPosByScreenTouch(const engine::Camera* _kCamera,
                                                            const engine::Vec2& _vScreenPos,
                                                            std::string_view _strLayer,
                                                            float _fDefaultDistance) {
    if (!_kCamera) {
        return engine::math::kZero;
    }
    const engine::Ray ray = _kCamera->ScreenPointToRay(_vScreenPos);
    engine::Vec3 point;
    // The return value isn't needed, because FirstPoint has already set point to zero on a miss.
    FirstPoint(ray.origin, ray.direction, LayerMaskOfName(_strLayer), _fDefaultDistance, point);
    return point;
}

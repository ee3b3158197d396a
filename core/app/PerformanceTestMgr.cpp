#include "core/app/PerformanceTestMgr.h"

SB_REGISTER_COMPONENT(PerformanceTestMgr);

PerformanceTestMgr::~PerformanceTestMgr() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void PerformanceTestMgr::Awake() {
    KInstance = this;
}

void PerformanceTestMgr::OnDestroy() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

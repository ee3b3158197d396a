/*
 * Publishes the component through a static pointer, which only the instance it names may clear.
 */
#include "core/app/PerformanceTestMgr.h"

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

// The autoplay in a loop: the three chapters again and again from one save, the live and pooled objects
// and the resident memory counted at each return to the lobby. The first loop fills the pools (they grow
// by design until every template has been used); after it nothing grows. CTest runs two loops; the
// full soak (scripts/soak) sets SWIFTBLADE_SOAK_GAME_MINUTES for as many loops as fill that much game time.
#include "tests/autoplay/AutoplayRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kRssSlack = 1.10;  // the sanitizer's quarantine and the allocator's caches settle slowly

// A red-point badge's widget is made when its badge first shows and stays: one per badge id, so their
// number is bounded by the ids, and a badge may first show in a later loop (the wall clock moved on for
// stamina brings time-bound badges up).
constexpr const char* kBadgeWidget = "SingleRedPoint(Clone)";

class AutoplaySoak : public autoplay::AutoplayRun {
protected:
    // The objects, by name, of which there are more now than after the first loop.
    static std::string Grown(const autoplay::ObjectCounts& _kFilled, const autoplay::ObjectCounts& _kNow) {
        std::string grown;
        for (const auto& [name, n] : _kNow.objectsByName) {
            const auto before = _kFilled.objectsByName.find(name);
            if (name != kBadgeWidget && n > (before == _kFilled.objectsByName.end() ? 0 : before->second)) {
                grown += " " + name;
            }
        }
        return grown;
    }
    static double SoakMinutes() {
        const char* minutes = std::getenv("SWIFTBLADE_SOAK_GAME_MINUTES");
        return minutes ? std::atof(minutes) : 0.0;
    }
};

TEST_F(AutoplaySoak, shouldKeepObjectsPoolsAndMemoryFlatOverLoopsOfTheThreeChapters) {
    ASSERT_NO_FATAL_FAILURE(BootFresh());
    ASSERT_NO_FATAL_FAILURE(PlayAllChapters(true));
    std::vector<autoplay::ObjectCounts> counts{Count()};
    std::printf("loop 1 at %.0f s of game time: %zu live, %zu pooled, %zu kB resident\n", GameSeconds(),
                counts[0].live, counts[0].pooled, counts[0].rssKb);
    const double minutes = SoakMinutes();
    while (counts.size() < 2 || GameSeconds() < minutes * 60.0) {
        SCOPED_TRACE("loop " + std::to_string(counts.size() + 1));
        ASSERT_NO_FATAL_FAILURE(PlayAllChapters(false));
        counts.push_back(Count());
        ExpectOnlyExpectedErrors();
        log_.Clear();  // a long soak keeps no lines it has checked
        trace.clear();
        std::printf("loop %zu at %.0f s of game time: %zu live, %zu pooled, %zu kB resident\n", counts.size(),
                    GameSeconds(), counts.back().live, counts.back().pooled, counts.back().rssKb);
    }
    const autoplay::ObjectCounts& filled = counts[0];
    for (std::size_t i = 1; i < counts.size(); ++i) {
        SCOPED_TRACE("after loop " + std::to_string(i + 1));
        EXPECT_EQ(Grown(filled, counts[i]), "")
            << "live objects grow:" << autoplay::CountDifferences(filled, counts[i]);
        EXPECT_LE(counts[i].pooled, filled.pooled) << "pools grow";
    }
    // Memory stops growing: the later half of the loops stays within the slack of the first of them (the
    // sanitizer's quarantine of freed memory fills over the first loops).
    const std::size_t settled = counts.size() / 2;
    for (std::size_t i = settled + 1; i < counts.size(); ++i) {
        EXPECT_LE(static_cast<double>(counts[i].rssKb),
                  static_cast<double>(counts[settled].rssKb) * kRssSlack)
            << "resident memory grows after loop " << i + 1;
    }
}

}  // namespace

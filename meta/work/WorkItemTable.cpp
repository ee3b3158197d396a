/*
 * Builds the job list from the work table, where one record describes one job at one chapter.
 * Parse reads the id, the priority and the chapter row first, and skips the record if any of them
 * fails. The first record of an id also supplies the durations, name and icon through JobOf; later
 * ones must agree with it in MismatchOf and add only their chapter row. Strings are copied into
 * the job, so the result does not depend on the table text.
 */
#include "meta/work/WorkItemTable.h"

#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/StringSplitHelper.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using PublicLib::StringSplitHelper;

// In order: id, priority, durations, name, icon, chapter, random count, base rewards, random pool.
// The count must match exactly; a longer record is refused too.
constexpr std::size_t kFieldCount = 9;

// The index counts from 0, so the table's first record is logged as 0.
void LogUnreadable(std::size_t _iRecord) {
    engine::Log::Error("打工表第{}条记录无法读取，已跳过", _iRecord);
}

// An empty optional marks failure, which keeps 0 usable as a real value.
std::optional<std::int32_t> Int32Of(std::string_view _strText) {
    std::int32_t value = 0;
    return PublicLib::ParseDecimalInt32(_strText, value) == PublicLib::IntParseError::None
               ? std::optional<std::int32_t>(value)
               : std::nullopt;
}

// Whole seconds per level; every one at least 1 s, so a share is never a division by zero.
std::optional<std::vector<std::int64_t>> DurationsOf(std::string_view _strText) {
    std::vector<std::int64_t> durations;
    for (std::string_view piece : StringSplitHelper::SplitKeepingEmpty(_strText, ',')) {
        std::int64_t value = 0;
        // One bad piece rejects the whole list: "60,0,120" gives nothing rather than two levels,
        // since dropping the 0 would shift 120 to the wrong level.
        if (PublicLib::ParseDecimalInt64(piece, value) != PublicLib::IntParseError::None || value < 1) {
            return std::nullopt;
        }
        durations.push_back(value);
    }
    return durations;
}

// "type:id:count" entries separated by ','; at least one, none empty, counts not negative.
std::optional<std::vector<WorkItemReward>> RewardsOf(std::string_view _strText) {
    std::vector<WorkItemReward> rewards;
    for (std::string_view entry : StringSplitHelper::SplitKeepingEmpty(_strText, ',')) {
        const auto parts = StringSplitHelper::SplitKeepingEmpty(entry, ':');
        // "1:20:5,2:7:1" gives two rewards. A trailing ',' leaves an empty entry without three
        // parts, so the whole field is refused.
        if (parts.size() != 3) {
            return std::nullopt;
        }
        const auto type = Int32Of(parts[0]);
        const auto id = Int32Of(parts[1]);
        const auto count = Int32Of(parts[2]);
        // A count of 0 passes; only negative ones are refused.
        if (!type || !id || !count || *count < 0) {
            return std::nullopt;
        }
        WorkItemReward reward;
        reward.workRewardType = static_cast<WORK_ITEM_REWARD_TYPE>(*type);
        reward.rewardId = *id;
        reward.rewardNum = *count;
        rewards.push_back(reward);
    }
    return rewards;
}

// Indexes up to field 8, so the caller must have checked the field count. One unreadable part
// rejects the row. The random count may be 0 and is not compared with the size of the pool.
std::optional<WorkItemRewardByChapter> ChapterRowOf(const std::vector<std::string_view>& _kFields) {
    const auto chapter = Int32Of(_kFields[5]);
    const auto count = Int32Of(_kFields[6]);
    auto base = RewardsOf(_kFields[7]);
    auto pool = RewardsOf(_kFields[8]);
    if (!chapter || !count || *count < 0 || !base || !pool) {
        return std::nullopt;
    }
    WorkItemRewardByChapter row;
    row.chapterId = *chapter;
    row.randomCount = *count;
    row.workItemBaseRewardList = std::move(*base);
    row.workItemRandomRewardList = std::move(*pool);
    return row;
}

// Runs only for the first record of an id and leaves the chapter rows to the caller. Null means
// the durations could not be read.
std::shared_ptr<WorkUnitBase> JobOf(const std::vector<std::string_view>& _kFields, std::int32_t _iId,
                                    std::int32_t _iPriority) {
    auto durations = DurationsOf(_kFields[2]);
    if (!durations) {
        return nullptr;
    }
    auto job = std::make_shared<WorkUnitBase>();
    job->workItemId = _iId;
    job->workItemPriority = _iPriority;
    job->workItemMaxTimeLen = std::move(*durations);
    job->workItemName = std::string(_kFields[3]);
    job->workItemIconName = std::string(_kFields[4]);
    return job;
}

// The first mismatch of a later record of a job, in the order priority, name, icon; null when none.
const char* MismatchOf(const WorkUnitBase& _kJob, std::int32_t _iPriority, std::string_view _strName,
                       std::string_view _strIcon) {
    // Durations are not compared: those of the first record hold, and a later record's are not
    // even read.
    if (_kJob.workItemPriority != _iPriority) {
        return "打工排序优先级与id不对应";
    }
    if (_kJob.workItemName != _strName) {
        return "打工名称与id不对应";
    }
    if (_kJob.workItemIconName != _strIcon) {
        return "打工图片名称与id不对应";
    }
    return nullptr;
}

}  // namespace

std::vector<std::shared_ptr<WorkUnitBase>> WorkItemTable::Parse(std::string_view _strText) {
    std::vector<std::shared_ptr<WorkUnitBase>> jobs;
    auto records = StringSplitHelper::SplitKeepingEmpty(_strText, '$');
    if (!records.empty()) {
        records.pop_back();  // the text after the last '$'
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto fields = StringSplitHelper::SplitKeepingEmpty(records[r], '\t');
        // Each step runs only if the one before succeeded, so no field is indexed unless there are
        // nine, and a single check of `row` covers id, priority and chapter data.
        const auto id = fields.size() == kFieldCount ? Int32Of(fields[0]) : std::nullopt;
        const auto priority = id ? Int32Of(fields[1]) : std::nullopt;
        auto row = priority ? ChapterRowOf(fields) : std::nullopt;
        if (!row) {
            LogUnreadable(r);
            continue;
        }
        const auto existing =
            std::find_if(jobs.begin(), jobs.end(), [&](const auto& job) { return job->workItemId == *id; });
        if (existing != jobs.end()) {
            // A mismatch drops this chapter row only; the job keeps its earlier ones.
            if (const char* mismatch = MismatchOf(**existing, *priority, fields[3], fields[4])) {
                engine::Log::Error("{}{}", mismatch, r);
                continue;
            }
            (*existing)->workItemRewardByChapters.push_back(std::move(*row));
            continue;
        }
        auto job = JobOf(fields, *id, *priority);
        // The id stays unknown after this, so its next readable record is treated as the first and
        // may still create the job.
        if (!job) {
            LogUnreadable(r);
            continue;
        }
        // Added before the job enters the list, so every job returned has at least one chapter
        // row.
        job->workItemRewardByChapters.push_back(std::move(*row));
        jobs.push_back(std::move(job));
    }
    return jobs;
}

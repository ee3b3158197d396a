// The save file and its two rotation files in one directory: writing a new save so that a whole save is
// on disk at every moment, and reading the newest whole save back after a crash. A file that cannot be
// read is moved aside under a name that says so, never overwritten. One lock keeps the writer's swap
// and a load apart.
#pragma once

#include "core/data/SaveFileCodec.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class SaveFileSet {
public:
    // `_strDir` + "/" + `_strBaseName` + ".sav", "_Pre.sav", "_Temp.sav".
    SaveFileSet(const std::string& _strDir, const std::string& _strBaseName);

    const std::string& MainPath() const { return strMain_; }
    const std::string& PrePath() const { return strPre_; }
    const std::string& TempPath() const { return strTemp_; }

    bool MainExists() const;
    // The save file or either rotation file.
    bool AnyExists() const;

    // Writes "_Pre" and flushes it, then moves the old save to "_Temp", "_Pre" into place and drops
    // "_Temp". On failure the old save is in place again, no partial file is left and `_strError` says why.
    // Logs nothing (it runs on the writer thread).
    bool WriteRotated(const SaveFileCodec::Bytes& _kBytes, std::string& _strError);

    struct Loaded {
        std::shared_ptr<cGameSaveData> record;
        SaveFileForm form;
        std::string path;  // the file it came from
    };
    // The save, else the newest whole rotation file (then moved into the save's place). An unreadable
    // save is logged ("存档损坏！") and moved aside; leftovers go once the save file is whole. None when no
    // file holds a record.
    std::optional<Loaded> Load(SaveFileForm _kFlags);

    // Moves the save file aside as "<save>.<reason>-<local time>"; the new name, empty when there was none.
    std::string MoveMainAside(const std::string& _strReason);
    // Deletes the save and both rotation files.
    void DeleteAll();

private:
    std::optional<Loaded> TryRead(const std::string& _strPath, SaveFileForm _kFlags) const;
    std::string MoveAsideLocked(const std::string& _strReason);

    std::string strDir_;
    std::string strMain_;
    std::string strPre_;
    std::string strTemp_;
    std::mutex kLock_;
};

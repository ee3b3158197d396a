// The save file and its two rotation files in one directory: writing a new save so that a whole save is
// on disk at every moment, and reading the newest whole save back after a crash. A file that does not
// read is moved aside under a name that says so, never overwritten; a file that cannot even be opened is
// left alone and not written over. One lock keeps the writer's swap and a load apart.
#pragma once

#include "core/data/save/SaveFileCodec.h"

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

    // Writes a temporary of this process's own and flushes it, keeps the old save as "_Temp" (a second
    // name of the same file, so the save file itself is never missing), renames the temporary to "_Pre"
    // and "_Pre" into place, then drops "_Temp". On failure the old save is in place, no partial file
    // is left and `_strError` says why. Refused while `Blocked()`. Logs nothing (it runs on the writer
    // thread).
    bool WriteRotated(const SaveFileCodec::Bytes& _kBytes, std::string& _strError);

    struct Loaded {
        std::shared_ptr<cGameSaveData> record;
        SaveFileForm form;
        std::string path;  // the file it came from
    };
    // The save, else the newest whole rotation file (then moved into the save's place). An unreadable
    // save is logged ("存档损坏！") and moved aside; leftovers go once the save file is whole. None when no
    // file holds a record, or when the save cannot be opened (`Blocked()`).
    std::optional<Loaded> Load(SaveFileForm _kFlags);

    // The last load found the save (or a rotation file that may be the only save) but could not open
    // it: a permission, a race, something other than a regular file. Until a load opens it, nothing is
    // written over it. The reason, empty when not blocked.
    std::string BlockedReason() const;
    bool Blocked() const { return !BlockedReason().empty(); }

    // Deletes the save and both rotation files.
    void DeleteAll();

private:
    std::optional<Loaded> Decode(const std::string& _strPath, const SaveFileCodec::Bytes& _kBytes,
                                 SaveFileForm _kFlags) const;
    bool KeepOldAsTemp(std::string& _strError);
    std::string MoveAsideLocked(const std::string& _strReason);

    std::string strDir_;
    std::string strMain_;
    std::string strPre_;
    std::string strTemp_;
    std::string strBlocked_;  // why the save cannot be opened; guarded by kLock_
    mutable std::mutex kLock_;
};

/*
 * Puts a layer between SQLite and the system's files that can refuse operations on demand. open()
 * places a small header before the system's own file object, and the method table then passes each
 * call on to that object, with writes and index mapping looking at the fault first. The fault
 * belongs to the VFS and is read at the time of the call, so setFault() also reaches files that
 * are already open. The object must exist before a store opens, and the store must be closed
 * before it goes, since open files point back to it.
 */
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>

namespace enginetest {

// A SQLite VFS over the system's own that acts as a full disk or as storage that may not be
// written, whoever runs the test (file modes do not stop root). While it lives it is the
// default VFS, so a store opened meanwhile goes through it.
class FaultyVfs {
public:
    enum class Fault {
        None,
        DiskFull,        // no byte can be written, nor the shared-memory index grown
        ReadOnlyFiles,   // every file opens read-only, as one of another user's would
        ReadOnlyFolder,  // files open as usual, but none can be made or deleted
    };

    explicit FaultyVfs(Fault fault = Fault::None) : _fault(fault)
    {
        // A null name gives the current default VFS. It is looked up before this one registers, so
        // the destructor can put it back.
        _base = sqlite3_vfs_find(nullptr);
        // The copy keeps the system's functions for all that is not replaced below. Its pAppData
        // is overwritten, which is why open() and remove() hand the system VFS _base and not this
        // copy.
        _vfs = *_base;
        _vfs.zName = "faulty";
        // SQLite allocates this many bytes for each file it opens: the header and, right behind
        // it, the system's file object.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _base->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &FaultyVfs::open;
        _vfs.xDelete = &FaultyVfs::remove;
        // The 1 makes it the default. SQLite keeps the pointer and makes no copy of the struct, so
        // the object has to stay at its address, and copying is deleted.
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FaultyVfs()
    {
        sqlite3_vfs_unregister(&_vfs);
        // The system VFS is still registered; registering it again is how SQLite is told to make
        // it the default.
        sqlite3_vfs_register(_base, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void setFault(Fault fault) { _fault = fault; }

private:
    // SQLite knows only the sqlite3_file at the front and the methods cast its pointer back, so
    // base must stay the first member.
    struct File {
        sqlite3_file base;
        FaultyVfs* owner;
        // The system VFS's own file follows.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FaultyVfs* of(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData); }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }
    static Fault faultOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->owner->_fault; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        FaultyVfs* self = of(vfs);
        File* faulty = reinterpret_cast<File*>(file);
        // SQLite calls xClose only where pMethods is set. It is cleared before any early return,
        // so a refused open is never closed.
        faulty->base.pMethods = nullptr;
        faulty->owner = self;
        struct stat info;
        // SQLite passes a null name for temporary files, which then count as not existing.
        const bool exists = name && ::stat(name, &info) == 0;
        // SQLITE_OPEN_CREATE alone is no reason to refuse: a file that exists still opens, and
        // just those that would have to be made fail.
        if (self->_fault == Fault::ReadOnlyFolder && !exists && (flags & SQLITE_OPEN_CREATE))
            return SQLITE_CANTOPEN;
        if (self->_fault == Fault::ReadOnlyFiles && (flags & SQLITE_OPEN_READWRITE)) {
            if (!exists)
                return SQLITE_CANTOPEN;
            // Turns the request into a read-only one instead of failing it. The system VFS reports
            // the flags it used through outFlags, which tells SQLite that it may not write.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int code = self->_base->xOpen(self->_base, name, faulty->real(), flags, outFlags);
        // Follows the system's own file, so that SQLite closes the wrapper exactly when there is
        // something to close behind it, even after an error code.
        if (faulty->real()->pMethods)
            faulty->base.pMethods = &kMethods;
        return code;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir)
    {
        FaultyVfs* self = of(vfs);
        // A full disk is not among these, since deleting needs no space.
        if (self->_fault == Fault::ReadOnlyFolder || self->_fault == Fault::ReadOnlyFiles)
            return SQLITE_IOERR_DELETE;
        return self->_base->xDelete(self->_base, name, syncDir);
    }

    // The system's method gets the system's file object; it would misread the wrapper.
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* buffer, int size, sqlite3_int64 offset)
    {
        return real(f)->pMethods->xRead(real(f), buffer, size, offset);
    }
    static int write(sqlite3_file* f, const void* buffer, int size, sqlite3_int64 offset)
    {
        // Refuses overwriting as well as growing, while reads, locks, truncation and syncs still
        // go through.
        if (faultOf(f) == Fault::DiskFull)
            return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), buffer, size, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out)
    {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    // The refusal does not depend on `extend`, so mapping a part of the index that already exists
    // fails too.
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** memory)
    {
        // What a full disk gives when the index file cannot be made as long as it must be.
        if (faultOf(f) == Fault::DiskFull)
            return SQLITE_IOERR_SHMSIZE;
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, memory);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags)
    {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
    static int fetch(sqlite3_file* f, sqlite3_int64 offset, int size, void** out)
    {
        return real(f)->pMethods->xFetch(real(f), offset, size, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
    {
        return real(f)->pMethods->xUnfetch(real(f), offset, p);
    }

    // The entries must keep the order of SQLite's struct. Version 3 is what lets SQLite call the
    // shared-memory and fetch entries, so the system's files have to offer them as well.
    static constexpr sqlite3_io_methods kMethods = {
        3,     close,  read,         write,       truncate,   sync,    fileSize, lock,   unlock,
        checkReservedLock, fileControl, sectorSize, deviceCharacteristics, shmMap, shmLock, shmBarrier,
        shmUnmap, fetch, unfetch};

    std::atomic<Fault> _fault;
    sqlite3_vfs* _base = nullptr;
    sqlite3_vfs _vfs{};
};

} // namespace enginetest

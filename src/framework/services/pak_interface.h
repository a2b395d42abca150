// The archive layer: files served from mounted ".pak" archives first, then from the disk.
#pragma once

#include "platform/os/mapped_file.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::os {
struct FolderEntry;
}

// One mounted archive: the whole file mapped read-only.
struct PakArchive {
    std::string mPath;
    platform::os::MappedFile mMap;
};

// One file inside an archive. Mounting checks start + size against the archive's size.
struct PakEntry {
    const PakArchive* mArchive = nullptr;
    std::string mName;      // as stored
    int64_t mFileTime = 0;  // 100-ns ticks since 1601
    int32_t mStart = 0;
    int32_t mSize = 0;
};

// An open file: an archive entry (mData set) or a disk stream.
struct PakFile {
    const uint8_t* mData = nullptr;  // the entry's first byte in the mapped view
    int32_t mSize = 0;
    int32_t mPos = 0;
    bool mInArchive = false;
    std::FILE* mStream = nullptr;
};

// What a search reports of one match.
struct PakFindData {
    static constexpr uint32_t kHidden = 0x02;
    static constexpr uint32_t kDirectory = 0x10;
    uint32_t mAttributes = 0;
    int64_t mCreationTime = 0;
    int64_t mLastAccessTime = 0;
    int64_t mLastWriteTime = 0;
    uint32_t mSizeLow = 0;
    std::string mFileName;
};

// A search in progress: archive entries first, then the disk.
struct PakFindState {
    std::string mPattern;  // normalised
    std::string mLastKey;
    bool mReportedAny = false;
    std::set<std::string> mReportedFolders;
    bool mDiskStarted = false;
    std::vector<PakFindData> mDiskEntries;
    size_t mDiskNext = 0;
};

class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;
    virtual PakFile* OpenWide(const std::u16string& path, const std::u16string& mode) { return nullptr; }
    virtual PakFile* Open(const std::string& path, const char* mode) = 0;
    virtual int Close(PakFile* file) = 0;
    virtual int Seek(PakFile* file, int32_t offset, int origin) = 0;
    virtual int Tell(PakFile* file) = 0;
    virtual int Read(void* destination, int element_size, int count, PakFile* file) = 0;
    virtual int GetChar(PakFile* file) = 0;
    virtual int GetWideChar(PakFile* file) = 0;
    virtual int UngetChar(int c, PakFile* file) = 0;
    virtual char16_t* GetWideLine(char16_t* buffer, int size, PakFile* file) { return buffer; }
    virtual char* GetLine(char* buffer, int size, PakFile* file) = 0;
    virtual int AtEnd(PakFile* file) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool IsInArchive(const std::string& path) = 0;
    virtual bool HasEntryWithAnyExtension(const std::string& path) = 0;
    virtual PakFindState* FindFirst(const std::string& pattern, PakFindData* data) = 0;
    virtual bool FindNext(PakFindState* state, PakFindData* data) = 0;
    virtual bool FindClose(PakFindState* state) = 0;
};

class PakInterface : public PakInterfaceBase {
public:
    // The first instance of the process is published as the process-wide one.
    PakInterface();
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // Maps the archive and reads its directory. A damaged archive (entries past its end,
    // negative sizes, a cut directory) adds no entry and answers false; ErrorText says why.
    bool AddArchive(const std::string& path);
    const std::string& ErrorText() const { return mErrorText; }

    PakFile* Open(const std::string& path, const char* mode) override;
    int Close(PakFile* file) override;
    int Seek(PakFile* file, int32_t offset, int origin) override;
    int Tell(PakFile* file) override;
    int Read(void* destination, int element_size, int count, PakFile* file) override;
    int GetChar(PakFile* file) override;
    int GetWideChar(PakFile* file) override;
    int UngetChar(int c, PakFile* file) override;
    char* GetLine(char* buffer, int size, PakFile* file) override;
    int AtEnd(PakFile* file) override;
    bool FileExists(const std::string& path) override;
    bool IsInArchive(const std::string& path) override;
    bool HasEntryWithAnyExtension(const std::string& path) override;
    PakFindState* FindFirst(const std::string& pattern, PakFindData* data) override;
    bool FindNext(PakFindState* state, PakFindData* data) override;
    bool FindClose(PakFindState* state) override;

    // Lists every file under the program's folder (or the folder given); afterwards read-mode
    // opens and FileExists of relative paths reach only archive entries and listed files.
    // Absolute paths (the user's own files) still reach the disk.
    void BuildLooseFileList();
    void BuildLooseFileList(const std::string& folder);
    // Adds the files under `folder` to the loose-file list (names relative to it).
    void ScanLooseFiles(const std::string& folder, const std::string& prefix);
    size_t LooseFileCount() const { return mLooseFiles.size(); }
    // Every entry in the layer's order (by normalised name): each archive's own entry, the whole
    // file under its bare name, and the files packed in it under their stored names.
    const std::map<std::string, PakEntry>& Entries() const { return mEntries; }

private:
    bool ArchiveStep(PakFindState* state, PakFindData* data);
    bool StartDiskSearch(PakFindState* state, PakFindData* data);
    bool Refuse(const std::string& path, const std::string& why);
    // Whether the loose-file list lets a path of that normalised key through.
    bool LooseFileListed(const std::string& path, const std::string& key) const;

    std::vector<std::unique_ptr<PakArchive>> mArchives;
    std::map<std::string, PakEntry> mEntries;
    std::set<std::string> mLooseFiles;
    std::string mErrorText;
};

// Upper-case, backslash-separated form of a path, as archive entries are keyed.
std::string NormalizePakPath(const std::string& path);

// The published instance, or none. Tests may clear it with ResetPakInterface.
PakInterface* GetPakInterface();
void ResetPakInterface();

// The names of the files (not folders) a pattern matches: through the published instance
// (archives, then the disk) when there is one, else the folder scan.
std::vector<std::string> PakFilesMatching(const std::string& pattern);

// The portable file interface: the published instance when there is one, else the disk (a C
// library stream over the platform's File).
PakFile* PakFileOpen(const std::string& path, const char* mode);
int PakFileClose(PakFile* file);
int PakFileSeek(PakFile* file, int32_t offset, int origin);
int PakFileTell(PakFile* file);
int PakFileRead(void* destination, int element_size, int count, PakFile* file);

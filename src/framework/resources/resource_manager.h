// Resource manifests turned into images, sounds and fonts in named groups, loaded and released by group.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/cel_animation.h"
#include "framework/graphics/shared_image_ref.h"
#include "framework/services/text_utils.h"

namespace Brio {

class Font;
class Image;
class ImageHost;
class MemoryImage;
class XMLParser;
struct XMLItem;

// What the *OrThrow lookups throw: the text of the failure that made them throw.
class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(std::string text) : mText(std::move(text)) {}
    const char* what() const noexcept override { return mText.c_str(); }
    std::string mText;
};

// Reports through a failed flag and the text of the first failure since the last reset; only
// the *OrThrow lookups throw. Group names compare without regard to ASCII letter case everywhere
// (the group lists, the loaded set, the load counts and the records' groups), so one group is one
// group however a caller spells it. Used from one thread at a time.
class ResourceManager {
public:
    enum ResType { ResType_Image = 0, ResType_Sound = 1, ResType_Font = 2 };

    class BaseRes {
    public:
        virtual ~BaseRes() = default;
        // Drops the loaded object; the record stays declared.
        virtual void Release() {}

        ResType mType = ResType_Image;
        std::string mId;
        std::string mResGroup;
        std::string mPath;
        std::map<std::u16string, std::u16string> mXMLAttributes;
        // The path was exactly "!program": the program supplies the object, the manager never loads it.
        bool mFromProgram = false;
    };

    class ImageRes : public BaseRes {
    public:
        ImageRes() { mType = ResType_Image; }
        void Release() override { mImage.Release(); }

        SharedImageRef mImage;
        std::string mAlphaImage;
        std::string mAlphaGridImage;
        std::string mVariant;
        bool mPalletize = true;
        bool mA4R4G4B4 = false;
        bool mA8R8G8B8 = false;
        bool mDDSurface = false;
        bool mPurgeBits = false;
        bool mMinSubdivide = false;
        int32_t mRows = 1;
        int32_t mCols = 1;
        uint32_t mAlphaColor = 0xFFFFFF;
        CelAnimation mAnimInfo;
    };

    class SoundRes : public BaseRes {
    public:
        explicit SoundRes(ImageHost* app) : mApp(app) { mType = ResType_Sound; }
        void Release() override;

        ImageHost* mApp;
        int32_t mSoundId = -1;
        double mVolume = -1.0;
        int32_t mPanning = 0;
    };

    class FontRes : public BaseRes {
    public:
        FontRes() { mType = ResType_Font; }
        ~FontRes() override;
        void Release() override;

        Font* mFont = nullptr;
        Image* mImage = nullptr;
        std::string mImagePath;
        std::string mTags;
        bool mSysFont = false;
        bool mBold = false;
        bool mItalic = false;
        bool mUnderline = false;
        int32_t mSize = 0;
    };

    using ResMap = std::map<std::string, std::unique_ptr<BaseRes>>;
    using ResList = std::vector<BaseRes*>;
    using ResGroupMap = std::map<std::string, ResList, CaseInsensitiveLess>;

    explicit ResourceManager(ImageHost* app);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Reads one manifest into records and groups; true when no failure is recorded.
    bool ReadManifest(const std::string& path);

    // Element readers, one per manifest element; false after a failure.
    virtual bool ReadCommonAttributes(const XMLItem& element, BaseRes* res, ResMap& map);
    virtual bool ReadSoundElement(const XMLItem& element);
    virtual bool ReadImageElement(const XMLItem& element);
    virtual bool ReadFontElement(const XMLItem& element);
    virtual bool ReadDefaults(const XMLItem& element);
    virtual bool ReadGroupSection();

    // Counts one unload of the group; when its count comes back to 0 its objects are released.
    virtual void UnloadGroup(const std::string& group);
    // Releases the loaded objects of the map's records of the group (every record when empty).
    virtual void ReleaseGroupResources(ResMap& map, const std::string& group);

    virtual bool LoadImageResource(ImageRes* res);
    virtual bool LoadFontResource(FontRes* res);
    virtual bool LoadSoundResource(SoundRes* res);

    // Loads the next record of the current group that needs loading; false when none is left
    // or after a failure.
    virtual bool LoadNext();
    // Called with each record that was loaded.
    virtual void OnResourceLoaded(BaseRes* /*res*/) {}
    // Resets the failure, prepares LoadNext for the group and counts one load of it.
    virtual void BeginGroup(const std::string& group);
    virtual void MarkGroupLoaded(const std::string& group);
    // Loads every resource of the group not loaded yet; a group loaded twice is counted twice.
    virtual bool LoadGroup(const std::string& group);

    // The loaded object; otherwise the failure is recorded and ResourceManagerException thrown
    // with this lookup's own message.
    virtual SharedImageRef ImageOrThrow(const std::string& id);
    virtual int32_t SoundOrThrow(const std::string& id);
    virtual Font* FontOrThrow(const std::string& id);

    // Only objects already loaded; never loads, never fails.
    SharedImageRef FindImage(const std::string& id) const;
    Font* FindFont(const std::string& id) const;
    // Loads a declared resource not loaded yet (not one from the program); none on any miss.
    SharedImageRef ImageOnDemand(const std::string& id);
    Font* FontOnDemand(const std::string& id);

    // Empty name: every record; else the group's records that the manager loads itself.
    int32_t CountResources(const std::string& group) const;
    std::string ErrorText() const { return mError; }
    bool HadError() const { return mHasFailed; }
    bool IsGroupLoaded(const std::string& group) const { return mLoadedGroups.count(group) != 0; }
    // The group's load count; 0 when it has none.
    int32_t LoadCount(const std::string& group) const;
    const ResMap& Images() const { return mImageMap; }
    const ResMap& Sounds() const { return mSoundMap; }
    const ResMap& Fonts() const { return mFontMap; }
    ImageHost* GetApp() const { return mApp; }

protected:
    // Records the first failure since the last reset, with the manifest's line and file while one
    // is read; later failures are ignored. Always false.
    bool Fail(const std::string& message);
    void ResetError() {
        mError.clear();
        mHasFailed = false;
    }
    const std::string& CurrentGroup() const { return mCurResGroup; }

private:
    bool ReadSections();
    bool LoadAlphaImage(ImageRes* res, MemoryImage* image);
    bool LoadAlphaGrid(ImageRes* res, MemoryImage* image);
    static bool Loaded(const BaseRes* res);

    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mFontMap;
    std::unique_ptr<XMLParser> mXMLParser;
    std::string mError;
    bool mHasFailed = false;
    ImageHost* mApp;
    std::string mCurResGroup;
    std::string mDefaultPath;
    std::string mDefaultIdPrefix;
    ResGroupMap mResGroupMap;
    ResList* mCurResGroupList = nullptr;
    size_t mCurResGroupPos = 0;
    std::set<std::string, CaseInsensitiveLess> mLoadedGroups;
    std::map<std::string, int32_t, CaseInsensitiveLess> mGroupLoadCounts;
};

}  // namespace Brio

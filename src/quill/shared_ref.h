// The core library's counted pointer: an object pointer and a counted block with use and weak
// counts. The counts are plain integers; a pointer and its copies belong to one thread.
#pragma once

#include <cstdint>
#include <type_traits>

namespace quill {

// The two counts of a counted block, in stored order.
struct PtrRefsData {
    std::int32_t use_count = 0;   // counted pointers that own the object
    std::int32_t weak_count = 0;  // holders of the block itself
};

// A counted block: deletes its object when the last owner goes, and itself when the last
// holder goes.
class PtrRefs : public PtrRefsData {
public:
    virtual void dispose() = 0;              // destroys the counted object
    virtual void destroy() { delete this; }  // deletes the block
    virtual ~PtrRefs() = default;
    // The address of the complete counted object (null once disposed); lets readers check that
    // a block read from a stream belongs to the object read beside it.
    virtual const void* address() const = 0;

    void add_strong() {
        ++use_count;
        ++weak_count;
    }
    // Gives up one owner: the object goes at use 0, then the block at weak 0.
    void release_strong() {
        if (--use_count <= 0) dispose();
        release_weak();
    }
    // Gives up only a holder's share; never deletes the object.
    void release_weak() {
        if (--weak_count <= 0) destroy();
    }
};

template <class T>
struct CheckedDeleter {
    void operator()(T* p) const {
        static_assert(sizeof(T) > 0, "cannot delete an incomplete type");
        delete p;
    }
};

template <class T>
const void* complete_address(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(p);
    else return static_cast<const void*>(p);
}

// The block of one object of class T (P is T*).
template <class P, class D>
class PtrRefsImpl;

template <class T, class D>
class PtrRefsImpl<T*, D> : public PtrRefs {
public:
    explicit PtrRefsImpl(T* p) : ptr_(p) {}
    void dispose() override {
        if (ptr_) D()(ptr_);
        ptr_ = nullptr;
    }
    const void* address() const override { return ptr_ ? complete_address(ptr_) : nullptr; }
    T* get() const { return ptr_; }

private:
    T* ptr_;
};

template <class T>
class SharedRef {
public:
    using element_type = T;

    SharedRef() = default;
    explicit SharedRef(T* p) { reset(p); }
    SharedRef(const SharedRef& other) : ptr_(other.ptr_), refs_(other.refs_) {
        if (refs_) refs_->add_strong();
    }
    template <class U>
    SharedRef(const SharedRef<U>& other) : ptr_(other.ptr_), refs_(other.refs_) {
        if (refs_) refs_->add_strong();
    }
    ~SharedRef() { release(); }

    SharedRef& operator=(const SharedRef& other) { return assign(other.ptr_, other.refs_); }
    template <class U>
    SharedRef& operator=(const SharedRef<U>& other) {
        return assign(other.ptr_, other.refs_);
    }

    // Becomes the first owner of p with a new block (nothing changes when p is held already).
    void reset(T* p = nullptr) {
        if (p == ptr_) return;
        release();
        if (!p) return;
        refs_ = new PtrRefsImpl<T*, CheckedDeleter<T>>(p);
        refs_->use_count = refs_->weak_count = 1;
        ptr_ = p;
    }
    // Joins an existing block; a null block makes a new one.
    void reset(T* p, PtrRefs* block) {
        if (p == ptr_) return;
        release();
        if (!p) return;
        if (!block) {
            reset(p);
            return;
        }
        ptr_ = p;
        refs_ = block;
        refs_->add_strong();
    }
    // Gives up this owner's share; the object and the block go with their last owners.
    void release() {
        PtrRefs* refs = refs_;
        ptr_ = nullptr;
        refs_ = nullptr;
        if (refs) refs->release_strong();
    }
    // Gives up only the holder's share: the block never deletes the object for this pointer.
    void release_weak_only() {
        PtrRefs* refs = refs_;
        ptr_ = nullptr;
        refs_ = nullptr;
        if (refs) refs->release_weak();
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    std::add_lvalue_reference_t<T> operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    PtrRefs* refs() const { return refs_; }
    std::int32_t use_count() const { return refs_ ? refs_->use_count : 0; }

private:
    template <class U>
    friend class SharedRef;

    SharedRef& assign(T* p, PtrRefs* block) {
        if (p == ptr_) return *this;
        if (block) block->add_strong();  // before release: the source may be owned by the target
        release();
        ptr_ = p;
        refs_ = p ? block : nullptr;
        if (!p && block) block->release_strong();
        return *this;
    }

    T* ptr_ = nullptr;
    PtrRefs* refs_ = nullptr;
};

}  // namespace quill

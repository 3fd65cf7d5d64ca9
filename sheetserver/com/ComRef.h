// An owning reference to a COM interface: releases it once, on destruction
// or reassignment. Small on purpose; the server needs nothing more.
#pragma once

#include <unknwn.h>

#include <type_traits>
#include <utility>

namespace sheetserver {

template <class T>
class ComRef {
public:
    ComRef() = default;
    ComRef(std::nullptr_t) {}
    ComRef(const ComRef& other) : ptr_(other.ptr_) { if (ptr_) ptr_->AddRef(); }
    ComRef(ComRef&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    // From a reference to a derived class.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComRef(ComRef<U> other) noexcept : ptr_(other.Detach()) {}
    ~ComRef() { Reset(); }

    ComRef& operator=(ComRef other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComRef Adopt(T* ptr) {
        ComRef ref;
        ref.ptr_ = ptr;
        return ref;
    }
    // Adds a reference of its own.
    static ComRef Share(T* ptr) {
        if (ptr) ptr->AddRef();
        return Adopt(ptr);
    }

    void Reset() {
        if (T* old = std::exchange(ptr_, nullptr)) old->Release();
    }
    // Hands the reference to the caller, who releases it.
    T* Detach() { return std::exchange(ptr_, nullptr); }
    // For out-parameters: releases what is held and exposes the slot.
    T** Receive() {
        Reset();
        return &ptr_;
    }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};

}  // namespace sheetserver

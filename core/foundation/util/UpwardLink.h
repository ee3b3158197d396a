// How a lower layer asks a higher one. The lower layer declares a small interface next to its caller;
// the higher layer implements it and installs the implementation, at boot or while its component
// lives, and takes it out when it goes. An empty link means "that part of the game is not there", and
// callers fall back as the game does without it. Tests install fakes.
#pragma once

template <class Interface>
class UpwardLink {
public:
    static Interface* Get() { return sCurrent; }
    static void Install(Interface* _kImpl) { sCurrent = _kImpl; }
    // Only the installed implementation takes itself out, so a late uninstall of a replaced one is harmless.
    static void Uninstall(const Interface* _kImpl) {
        if (sCurrent == _kImpl) {
            sCurrent = nullptr;
        }
    }

    // Installs for the lifetime of the scope (tests, boot).
    class Scoped {
    public:
        explicit Scoped(Interface* _kImpl) : impl_(_kImpl) { Install(_kImpl); }
        ~Scoped() { Uninstall(impl_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Interface* impl_;
    };

private:
    static inline Interface* sCurrent = nullptr;
};

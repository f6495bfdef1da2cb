// IDisposable: the release half of the engine's resource interfaces.
//
// An engine object that wraps a platform or graphics object (a texture, a
// vertex array, an image surface, a window, ...) releases it in `dispose()`.
// Each implementer says what it releases and whether a second call does
// anything; the interface itself carries no data and no behaviour.
//
// Like every engine interface, it is inherited virtually: an object that
// reaches it along two paths (a TrueType text is a rectangle shape and a
// text) holds one, so it converts to `IDisposable&` without a cast.
#pragma once

namespace vela {

class IDisposable {
public:
    /// Releases the platform or graphics object this instance holds.
    virtual void dispose() = 0;

protected:
    IDisposable() = default;
    IDisposable(const IDisposable&) = default;
    IDisposable& operator=(const IDisposable&) = default;
    ~IDisposable() = default;
};

}  // namespace vela

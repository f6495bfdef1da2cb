// IVerifiable: the validity half of the engine's resource interfaces.
//
// `valid()` is true while the implementer holds its platform or graphics
// object (a texture name, a shader object, an image surface, ...). It is
// inherited virtually, as IDisposable is, so that an object has one.
#pragma once

namespace vela {

class IVerifiable {
public:
    /// True while this instance holds its platform or graphics object.
    virtual bool valid() const = 0;

protected:
    IVerifiable() = default;
    IVerifiable(const IVerifiable&) = default;
    IVerifiable& operator=(const IVerifiable&) = default;
    ~IVerifiable() = default;
};

}  // namespace vela

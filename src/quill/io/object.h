// The base of every object that object streams write and read by class name.
#pragma once

namespace quill::io {

class IStream;
class OStream;

// By convention `save` first writes a 4-byte version of the class's layout and `load` reads it.
class Object {
public:
    virtual OStream& save(OStream& out) const = 0;
    virtual IStream& load(IStream& in) = 0;
    virtual ~Object() = default;
};

}  // namespace quill::io

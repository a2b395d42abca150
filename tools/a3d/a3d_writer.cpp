// The animation file writer.
#include "a3d_writer.h"

#include <sstream>

#include "kestrel/a3d/record_io.h"
#include "kestrel/a3d/texture_animation_controller.h"
#include "kestrel/a3d/texture_transformation_controller.h"
#include "kestrel/a3d/visibility_controller.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/type_name.h"

namespace a3d_writer {

namespace a3d = quill::kestrel::a3d;
using quill::io::OStream;

namespace {

// The order of these writes is the record's layout, so a field can't be moved or added without
// changing the format. write_int takes floats and integers alike; the braces in std::int32_t{0}
// keep the leading zero a 32-bit integer.
void put_vertex(OStream& out, const a3d::Vertex& v) {
    out.write_int(std::int32_t{0});
    out.write_int(v.position.x);
    out.write_int(v.position.y);
    out.write_int(v.position.z);
    out.write_int(v.u);
    out.write_int(v.v);
    out.write_int(v.color);
}

// Shared by the mesh and the morph frames, so a change here alters both. An empty list is stored
// as a zero count with no records after it.
void put_vertices(OStream& out, const std::vector<a3d::Vertex>& vertices) {
    out.write_int(static_cast<std::int32_t>(vertices.size()));
    for (const a3d::Vertex& v : vertices) put_vertex(out, v);
}

// The count is of indices, not of triangles: a quad's two triangles store 6. The caller picks the
// width from its own record version, and the two callers differ: a mesh goes to 16 bits above
// version 1, a morph above version 2. Below that, the same 16-bit values are widened to 32 bits.
void put_indices(OStream& out, const std::vector<std::uint16_t>& indices, bool sixteen_bits) {
    out.write_int(static_cast<std::int32_t>(indices.size()));
    for (std::uint16_t i : indices) {
        if (sixteen_bits) {
            quill::g::write_u16(out, i);
        } else {
            out.write_int(std::int32_t{i});
        }
    }
}

void put_vector3(OStream& out, const quill::math::Vector3f& v) {
    out.write_int(v.x);
    out.write_int(v.y);
    out.write_int(v.z);
}

// Stores one or two lists as a single run: the joint count, then the entries of the first list,
// then those of the second. With 2 controllers in the first and 1 in the second the count is 3,
// and nothing marks where one list ends. A null second list adds nothing.
void put_controllers(OStream& out, const quill::g::ControllerList& first, const quill::g::ControllerList* second) {
    const std::size_t count = first.size() + (second ? second->size() : 0);
    out.write_int(static_cast<std::uint32_t>(count));
    auto put = [&](const quill::g::ControllerList& list) {
        for (const quill::g::ControllerRef& entry : list) {
            const quill::g::Controller* c = entry.get();
            // The concrete type's name goes with the object, as the list holds base references. A
            // null entry falls back on the base name, because typeid(*c) on a null polymorphic
            // pointer throws. It is still written, since the count above includes it.
            out.write_object(c, c ? quill::dynamic_type_name(typeid(*c)) : quill::type_name<quill::g::Controller>());
        }
    };
    put(first);
    if (second) put(*second);
}

// Indices come before vertices. Version 0 stores 32-bit indices and no centre, version 1 adds the
// centre, and version 2 narrows the indices to 16 bits.
void put_mesh(OStream& out, const a3d::Mesh& mesh, std::int32_t version) {
    out.write_int(version);
    put_indices(out, mesh.indices(), version > 1);
    put_vertices(out, mesh.vertices());
    if (version >= 1) put_vector3(out, mesh.centre());
}

// At version 0 the record is its version number alone, so frames, track and controller data are
// dropped. Version 1 stores all but the centres, version 2 adds those with the indices still at 32
// bits, and version 3 narrows the indices.
void put_morph(OStream& out, const a3d::MeshMorph& morph, std::int32_t version) {
    out.write_int(version);
    if (version <= 0) return;
    out.write_int(static_cast<std::int32_t>(morph.frames().size()));
    for (const auto& frame : morph.frames()) put_vertices(out, frame);
    morph.frame_track().save(out);
    put_indices(out, morph.indices(), version > 2);
    if (version > 1) {
        out.write_int(static_cast<std::int32_t>(morph.centres().size()));
        for (const auto& c : morph.centres()) put_vector3(out, c);
    }
    morph.save(out);
}

void put_frame(OStream& out, const a3d::TextureFrame& frame, std::int32_t version) {
    out.write_int(version);
    out.write_std_string(frame.name);
    out.write_int(frame.left);
    out.write_int(frame.top);
    out.write_int(frame.right);
    out.write_int(frame.bottom);
    out.write_int(frame.position.x);
    out.write_int(frame.position.y);
    out.write_int(frame.size.width);
    out.write_int(frame.size.height);
    // Versions below 2 end in 16 zero bytes, which version 2 leaves out. The temporary string
    // lives until the call has returned, so its data() stays valid for the write.
    if (version < 2) out.write_bytes(std::string(16, '\0').data(), 16);
}

// Above version 1 a frame is a record of its own, with its own version; up to version 1 just its
// name is stored, and its edges, position and size are lost. The repeat flags begin with version
// 1.
void put_map(OStream& out, const a3d::Map& map, const Versions& versions) {
    out.write_int(versions.map);
    out.write_std_string(map.texture_name());
    out.write_int(static_cast<std::int32_t>(map.frames().size()));
    for (const a3d::TextureFrame& frame : map.frames()) {
        if (versions.map > 1) {
            put_frame(out, frame, versions.frame);
        } else {
            out.write_std_string(frame.name);
        }
    }
    if (versions.map >= 1) {
        out.write_bool(map.repeat_u());
        out.write_bool(map.repeat_v());
    }
    map.save(out);
}

// Version 6 is the dividing line. Before it, the diffuse map is spread through the material
// itself: its texture name first, its frame names in versions 2 to 5, and its controllers merged
// with the material's. From 6 on it is a map record at the end, followed by the second map, which
// older versions leave out. Version 5, for example, writes name, alpha, draw mode, frame names,
// controllers, colour and colour flag.
void put_material(OStream& out, const a3d::Material& material, const Versions& versions) {
    const std::int32_t version = versions.material;
    out.write_int(version);
    if (version < 6) out.write_std_string(material.diffuse_map().texture_name());
    out.write_int(material.alpha());
    if (version >= 1) out.write_int(material.draw_mode());
    if (version >= 2 && version <= 5) {
        out.write_int(static_cast<std::int32_t>(material.diffuse_map().frames().size()));
        for (const a3d::TextureFrame& frame : material.diffuse_map().frames()) out.write_std_string(frame.name);
    }
    // Older records kept the map's controllers on the material.
    put_controllers(out, material.controllers(), version < 6 ? &material.diffuse_map().controllers() : nullptr);
    // Three channels are stored after a zero word; the colour's own alpha is not among them, and
    // the material's alpha was written above.
    if (version >= 4) {
        out.write_int(std::int32_t{0});
        out.write_int(material.color().mRed);
        out.write_int(material.color().mGreen);
        out.write_int(material.color().mBlue);
    }
    if (version >= 5) out.write_bool(material.color_flag());
    if (version >= 6) {
        put_map(out, material.diffuse_map(), versions);
        put_map(out, material.second_map(), versions);
    }
}

// Version 1 holds just the name. The start time joins the record at version 2 and the stop time at
// version 3, so a version 1 cue depends on write_sounds to store when it starts.
void put_cue(OStream& out, const Animation::SoundInfo& cue, std::int32_t version) {
    out.write_int(version);
    out.write_std_string(cue.name);
    if (version > 1) {
        out.write_int(cue.start_time);
        out.write_bool(cue.loop);
        out.write_bool(cue.fade_in);
    }
    if (version > 2) out.write_int(cue.stop_time);
}

}  // namespace

// The parts go out in a fixed order, each at its own version, and the object's version decides
// what follows the transformation. The ranges overlap: version 5 has the legacy block, the null
// controller, the bias and names, and the geometry kind; version 6 keeps the legacy block but has
// the visibility number in place of the null controller.
void write_object(OStream& out, const a3d::Object& object, const Versions& versions, const LegacySprite* legacy) {
    const std::int32_t version = versions.object;
    out.write_int(version);
    put_mesh(out, object.mesh(), versions.mesh);
    put_morph(out, object.morph(), versions.morph);
    put_material(out, object.material(), versions);
    object.transformation().save(out);
    // Version 0 and version 7 have no such block, so a legacy entry passed with them is ignored.
    // In versions 1 to 6 it must be present even without an entry, or the fields after it would
    // shift.
    if (version >= 1 && version <= 6) {
        if (legacy) {
            legacy->frames.save(out);
        } else {
            quill::g::DiscreteTransformationController().save(out);
        }
        out.write_bool(legacy && legacy->sprite);
    }
    if (version >= 2 && version <= 5) {
        // A null visibility controller reference.
        quill::SharedRef<a3d::VisibilityController> none;
        // The reference is empty, but its static type tells write_item what kind of item is
        // missing.
        quill::io::write_item(out, none);
    }
    if (version >= 3) {
        out.write_int(object.depth_bias());
        out.write_std_string(object.track_name());
    }
    if (version >= 4) out.write_std_string(object.name());
    if (version >= 5) out.write_int(object.geometry_kind());
    if (version >= 6) {
        out.write_int(object.visibility());
        object.save(out);
    }
}

// Objects are written without legacy entries, whatever their version, and must not be null, as
// each one is dereferenced. Later versions append fields to the earlier ones, except that version
// 2's single camera gives way to a list at version 3. Version 5 writes the same fields as version
// 4.
void write_animation(OStream& out, const Animation& animation, const Versions& versions) {
    const std::int32_t version = versions.animation;
    out.write_int(version);
    out.write_int(static_cast<std::int32_t>(animation.objects().size()));
    for (const auto& object : animation.objects()) write_object(out, *object, versions);
    if (version >= 1) {
        out.write_int(static_cast<std::int32_t>(animation.tracks().size()));
        for (const auto& track : animation.tracks()) {
            out.write_std_string(track.first);
            track.second.save(out);
        }
    }
    // Version 2 has room for one unnamed camera: the first in the container's order, with a flag
    // before it. No cameras, or a null first one, gives a false flag and nothing more.
    if (version == 2) {
        auto first = animation.cameras().begin();
        const bool has_camera = first != animation.cameras().end() && first->second;
        out.write_bool(has_camera);
        if (has_camera) first->second->save(out);
    }
    if (version >= 3) {
        out.write_int(static_cast<std::int32_t>(animation.cameras().size()));
        for (const auto& camera : animation.cameras()) {
            out.write_std_string(camera.first);
            quill::io::write_item(out, camera.second);
        }
        // Goes out as a reference like the cameras, since an animation may have no such track.
        quill::io::write_item(out, animation.active_camera_track());
    }
    if (version >= 4) out.write_bool(animation.ut_flag());
    if (version >= 6) {
        out.write_int(animation.extra_value(0));
        out.write_int(animation.extra_value(1));
    }
    if (version >= 7) {
        out.write_int(std::int32_t{0});
        animation.fog().save(out);
        out.write_bool(animation.fog().enabled());
        out.write_int(animation.fog().density());
        out.write_int(animation.fog().color().PackedARGB());
    }
}

bool has_sound_file(const Animation& animation) { return !animation.sounds().empty() || animation.looping(); }

// Where the start time lives depends on the version. Version 0 writes time and name with no cue
// record, losing the loop, fade and stop settings. Version 1 puts the time before the cue record.
// From version 2 on the cue record alone carries it, which needs a cue version of at least 2.
void write_sounds(OStream& out, const Animation& animation, const Versions& versions) {
    const std::int32_t version = versions.sound;
    out.write_int(version);
    const auto& cues = animation.sounds();
    out.write_int(static_cast<std::int32_t>(cues.size()));
    for (const auto& cue : cues) {
        if (version <= 0) {
            out.write_int(cue->start_time);
            out.write_std_string(cue->name);
        } else if (version == 1) {
            out.write_int(cue->start_time);
            put_cue(out, *cue, versions.cue);
        } else {
            put_cue(out, *cue, versions.cue);
        }
    }
    out.write_bool(animation.looping());
}

namespace {

// Runs a writer over a memory buffer and returns the bytes, so both kinds of file share the same
// start and end.
template <class Write>
std::string file_bytes(bool header, Write write) {
    // Declared outside the block so that it outlives the stream writing into it. The stream is
    // finished and destroyed before str() is read, so whatever it still writes at its end is in
    // the result.
    std::stringbuf buffer;
    {
        OStream out(&buffer);
        if (header) out.write_header();
        write(out);
        out.finish();
    }
    return buffer.str();
}

}  // namespace

std::string animation_file(const Animation& animation, const Versions& versions, bool header) {
    return file_bytes(header, [&](OStream& out) { write_animation(out, animation, versions); });
}

std::string sound_file(const Animation& animation, const Versions& versions, bool header) {
    return file_bytes(header, [&](OStream& out) { write_sounds(out, animation, versions); });
}

}  // namespace a3d_writer

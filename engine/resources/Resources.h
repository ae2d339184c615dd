#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/TextAsset.h"

namespace engine {

class Engine;

// The resource folder, read by extension-less path ("Prefabs/MainUI_Second", "OtherData/WordSearch"). The roots
// are searched in order; the first file found wins. Kinds and files:
//   template   <path>.prefab.json or <path>.json
//   image      <path>.png, <path>.jpg or <path>.jpeg (decoded by the engine's sprite resolver)
//   text       <path>.txt, .csv, .json or .bytes
//   audio clip <path>.wav
// A miss, a refused path and an unreadable file answer null with one log line. Main thread only, except that
// file reading and decoding of background loads run on a worker thread.
//
// Template format: one object tree in JSON.
//   {"name": "MainUI_Second",                 (optional; the root defaults to the last part of the path)
//    "active": true,                          (optional, default true: the object's own flag)
//    "position": [x, y, z], "scale": [x, y, z], "rotation": [x, y, z],   (optional local transform, degrees)
//    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "sizeDelta": [100, 40]},
//                   {"type": "Image", ...the component's own properties...}],
//    "children": [ ...objects of the same form, in sibling order... ]}
// Components are made by ComponentRegistry from their properties; an unknown type is skipped with a warning.
// A tree of the wrong shape (not an object, "children" not an array, a component without a "type") is refused
// as a whole. A loaded template is kept, inactive, under the hidden persistent object "ResourceTemplates";
// Instantiate copies it.
enum class ResourceKind { Template, Image, Text, AudioClip };

// What a load found; every member is null on a miss.
struct Asset {
    ObjectRef templateObject;
    std::shared_ptr<ImageData> image;
    std::shared_ptr<TextAsset> text;
    std::shared_ptr<AudioClip> clip;
    bool IsNull() const { return !templateObject && !image && !text && !clip; }
};

// A background load, polled by its owner: `isDone` turns true on the main thread, while a frame drains the
// main-thread queue, with `asset` filled in (null members on a miss).
struct ResourceRequest {
    std::string path;
    ResourceKind kind = ResourceKind::Template;
    bool isDone = false;
    float progress = 0;
    Asset asset;
};

struct ResourceState;

// One engine's resource folder: its roots, its kept templates and pictures, its background loads. Made by the
// engine it works for (Engine::resources()) and gone with it, so a second engine starts with none of the first's.
class Resources {
public:
    enum class BackgroundMode {
        Thread,  // each background load reads on its own worker thread
        Manual,  // reads wait for CompletePendingLoads (tests)
    };

    explicit Resources(Engine& engine);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources();

    // Reads only the PNG or JPEG header of a picture file (size, no pixels); null with the reason in *error.
    static std::optional<ImageData> DecodeImageHeader(std::string_view bytes, std::string* error);

    // The repository's resources/ and the build's generated resources, when the build told us where they are;
    // otherwise "resources" and "generated_resources" below the working folder. An engine starts with them.
    static std::vector<std::filesystem::path> DefaultRoots();
    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& roots() const;

    // A name from outside (another player, the server): not empty, no "/", "\\", "..", NUL.
    static bool IsPlainName(std::string_view name);
    // A path of our own: not empty, not absolute, no "..", "\\" or NUL.
    static bool IsSafePath(std::string_view path);

    Asset Load(ResourceKind kind, std::string_view path);
    // Loads folder + "/" + outsideName when the name is plain; otherwise logs the missing-resource line.
    Asset LoadFromFolder(ResourceKind kind, std::string_view folder, std::string_view outsideName);

    // The inactive template (loaded once, then kept), or null.
    SceneObject* LoadTemplate(std::string_view path);
    // A copy of the template under `parent` (the live engine's scene root when null), or null.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    // The same path answers the same picture for as long as anyone holds it.
    std::shared_ptr<ImageData> LoadImage(std::string_view path);
    std::shared_ptr<TextAsset> LoadText(std::string_view path);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

    // Starts a background load; it turns done in a frame of the engine.
    std::shared_ptr<ResourceRequest> LoadAsync(ResourceKind kind, std::string_view path);
    void SetBackgroundMode(BackgroundMode mode);
    BackgroundMode backgroundMode() const;
    // Manual mode: reads every waiting load now; the requests turn done during the next frame.
    void CompletePendingLoads();
    // Background loads not yet done.
    size_t pendingLoadCount() const;

    // Forgets the kept templates (they are destroyed).
    void ClearTemplates();
    // Templates loaded and kept so far.
    size_t keptTemplateCount() const;
    // Picture files decoded by this process so far (a picture still held by anyone is shared, not decoded again).
    static size_t imageDecodeCount();
    // Pixel bytes of the decoded pictures somebody still holds, in the form they are kept.
    size_t keptImageBytes() const;

private:
    Engine& m_engine;
    std::shared_ptr<ResourceState> m_state;  // shared with the frame's pump of the loads, which may come after it
};

}  // namespace engine

/*
 * Turns an extension-less path into a template object, picture, text or sound in two halves. Read
 * finds the file and decodes it into a Job without touching shared state; Finish then makes the
 * Asset on the main thread and fills the caches. Load runs both halves in place, while LoadAsync
 * queues the Job, whose Read runs on a detached thread or waits for CompletePendingLoads, and Pump
 * later finishes it from the main-thread queue. ResourceState holds the roots, the queue and both
 * caches; the posted pump refers to it weakly, so it does nothing once the Resources is gone.
 */
#include "engine/resources/Resources.h"

#include <atomic>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SpriteResolver.h"
#include "engine/store/Json.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

const char* const kTemplateExts[] = {".prefab.json", ".json"};
const char* const kImageExts[] = {".png", ".jpg", ".jpeg"};
const char* const kTextExts[] = {".txt", ".csv", ".json", ".bytes"};
const char* const kAudioExts[] = {".wav"};

// One load: the read half runs anywhere, the finish half on the main thread.
struct Job {
    // Null for a direct Load; only FinishRequest, which runs for queued jobs, uses it.
    std::shared_ptr<ResourceRequest> request;
    ResourceKind kind = ResourceKind::Template;
    std::string path;
    // A copy, so SetRoots during a running read does not change what the worker walks.
    std::vector<fs::path> roots;
    std::shared_ptr<const SpriteResolver> pictures;  // the engine's, kept for a read that outlives it
    // Stored with release after Read and loaded with acquire in Pump, which is what makes the
    // plain result fields below visible to the main thread.
    std::atomic<bool> ready{false};
    // Touched on the main thread only; it keeps CompletePendingLoads from reading a job a second
    // time.
    bool started = false;

    // Read results.
    std::string problem;  // empty: fine or missing
    bool found = false;
    fs::path file;
    // Of tree, image, text and clip, Read fills at most the one that matches `kind`.
    std::optional<json::Value> tree;
    std::shared_ptr<ImageData> image;
    std::shared_ptr<TextAsset> text;
    std::shared_ptr<AudioClip> clip;
};

}  // namespace

struct ResourceState {
    std::vector<fs::path> roots = Resources::DefaultRoots();
    Resources::BackgroundMode mode = Resources::BackgroundMode::Thread;
    std::vector<std::shared_ptr<Job>> pending;
    // True while a pump waits in the main-thread queue, so there is at most one at a time.
    bool pumpPosted = false;
    ObjectRef holder;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, ObjectRef, std::less<>> templates;
    // One decoded picture per resource path, shared by every sprite and the painter's texture made from it, and
    // gone when the last of them lets go.
    std::map<std::string, std::weak_ptr<ImageData>, std::less<>> images;
};

namespace {

// Workers count here too, hence atomic; relaxed is enough because no other data depends on the
// number.
std::atomic<std::size_t> g_imageDecodes{0};

// A refused path may contain NUL; it is written as a backslash and a zero so the whole path stays
// readable in the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

void LogMissing(std::string_view path) { Log::Warning("Resource not found: " + Printable(path)); }

// "Prefabs/MainUI_Second" gives "MainUI_Second"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::span<const char* const> ExtensionsOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Template:
            return kTemplateExts;
        case ResourceKind::Image:
            return kImageExts;
        case ResourceKind::Text:
            return kTextExts;
        case ResourceKind::AudioClip:
            return kAudioExts;
    }
    return {};
}

// An empty file counts as read: inserting nothing sets the fail bit of `ss`, not of `in`, and
// `out` ends up empty.
bool ReadWholeFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return !in.bad();
}

// Returns the first problem found, depth first, or an empty string. It runs over the whole tree
// before BuildNode makes any object, so a bad node deep down leaves no half-built template, and
// BuildNode can read values without checking types again. `where` grows on the way down, as in
// "the root/children[2]/children[0]".
std::string CheckNode(const json::Value& node, const std::string& where) {
    if (!node.is_object()) return where + " is not an object";
    if (auto it = node.find("name"); it != node.end() && !it->is_string()) return where + ": \"name\" is not a string";
    if (auto it = node.find("active"); it != node.end() && !it->is_boolean())
        return where + ": \"active\" is not true or false";
    for (const char* key : {"position", "scale", "rotation"}) {
        auto it = node.find(key);
        if (it == node.end()) continue;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            return where + ": \"" + key + "\" is not [x, y, z]";
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) return where + ": \"components\" is not an array";
        for (const auto& c : *it)
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return where + ": a component without a \"type\"";
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) return where + ": \"children\" is not an array";
        for (size_t i = 0; i < it->size(); ++i) {
            std::string problem = CheckNode((*it)[i], where + "/children[" + std::to_string(i) + "]");
            if (!problem.empty()) return problem;
        }
    }
    return {};
}

// Needs an array of three numbers, which CheckNode has made sure of.
Vec3 ReadVec3(const json::Value& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

// Builds one object and, by recursion, everything below it from a tree that passed CheckNode. The
// fallback name is the last part of the path for the root and "GameObject" for children.
SceneObject* BuildNode(const json::Value& node, SceneObject* parent, const std::string& fallbackName,
                       const std::string& templatePath) {
    std::string name = node.contains("name") ? node["name"].get<std::string>() : fallbackName;
    SceneObject* obj = SceneObject::Create(name, parent);
    if (node.contains("active")) obj->SetActive(node["active"].get<bool>());
    if (auto it = node.find("components"); it != node.end()) {
        auto& registry = ComponentRegistry::Instance();
        for (const auto& c : *it) {
            std::string type = c["type"].get<std::string>();
            // Asked before Create so that the warning can name the template and the object, which
            // the registry does not know.
            if (!registry.Has(type)) {
                Log::Warning("Template " + templatePath + ": unknown component type \"" + type + "\" on \"" + name +
                             "\" skipped");
                continue;
            }
            auto component = registry.Create(type, c);
            // Create has logged the reason already; the rest of the object is still built.
            if (!component) continue;
            // Attaching a rectangle copies the object's plain position into it; the template's own values win.
            if (auto rt = dynamic_cast<RectTransform*>(component.get())) {
                // Saved before the component is moved away and written back through `rt`, which
                // still points at it once the object owns it.
                Vec2 anchored = rt->anchoredPosition;
                float z = rt->anchoredZ;
                obj->AttachComponent(std::move(component));
                rt->anchoredPosition = anchored;
                rt->anchoredZ = z;
            } else {
                obj->AttachComponent(std::move(component));
            }
        }
    }
    // The transform comes after the components, so a RectTransform, if there is one, is already
    // attached when these values are set.
    if (auto it = node.find("position"); it != node.end()) obj->SetLocalPosition(ReadVec3(*it));
    if (auto it = node.find("scale"); it != node.end()) obj->SetLocalScale(ReadVec3(*it));
    if (auto it = node.find("rotation"); it != node.end()) obj->SetLocalEulerAngles(ReadVec3(*it));
    if (auto it = node.find("children"); it != node.end())
        for (const auto& child : *it) BuildNode(child, obj, "GameObject", templatePath);
    return obj;
}

// Answers the object that keeps the templates, making it on first use. If it has been destroyed,
// the templates below it went too, so the map is emptied along with making a new one. Call it
// before looking into `templates`.
SceneObject* Holder(ResourceState& s, Engine& e) {
    if (SceneObject* h = s.holder.Get()) return h;
    SceneObject* h = e.CreatePersistentObject("ResourceTemplates");
    // Made inactive before any template is built below it, so a template whose own flag is true
    // still does not become active in the scene.
    h->SetActive(false);
    s.holder = h;
    s.templates.clear();
    return h;
}

// Finds and reads the file and decodes it; touches nothing shared.
void Read(Job& job) {
    // Leaves `found` false, so a refused path is reported just like a missing file.
    if (!Resources::IsSafePath(job.path)) return;
    // Roots are the outer loop: for image "x" and roots A and B the order is A/x.png, A/x.jpg,
    // A/x.jpeg, then B/x.png. A later extension in A therefore beats an earlier one in B.
    for (const auto& root : job.roots) {
        for (const char* ext : ExtensionsOf(job.kind)) {
            fs::path file = root / (job.path + ext);
            // With an error code the check does not throw; a place that cannot be examined counts
            // as having no file.
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            // From here the search is over: a file that is unreadable or malformed is reported,
            // not passed over for one in a later root.
            job.found = true;
            job.file = file;
            std::string bytes;
            if (!ReadWholeFile(file, bytes)) {
                job.problem = "cannot be read";
                return;
            }
            std::string error;
            switch (job.kind) {
                case ResourceKind::Template:
                    job.tree = json::Parse(bytes, &error);
                    if (!job.tree) job.problem = "is malformed: " + error;
                    break;
                case ResourceKind::Image: {
                    // Counted before decoding, so failed attempts are included.
                    g_imageDecodes.fetch_add(1, std::memory_order_relaxed);
                    auto image = job.pictures ? job.pictures->Decode(bytes, &error)
                                              : Resources::DecodeImageHeader(bytes, &error);
                    if (image)
                        job.image = std::make_shared<ImageData>(std::move(*image));
                    else
                        job.problem = "cannot be decoded: " + error;
                    break;
                }
                case ResourceKind::Text: {
                    auto text = std::make_shared<TextAsset>();
                    text->name = LastPart(job.path);
                    // Taken before `bytes` is moved from on the next line. A file shorter than
                    // three bytes never matches the mark and is kept whole.
                    text->text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
                    text->bytes = std::move(bytes);
                    job.text = std::move(text);
                    break;
                }
                case ResourceKind::AudioClip:
                    job.clip = AudioClip::FromWav(LastPart(job.path), bytes, &error);
                    if (!job.clip) job.problem = "cannot be read as a sound: " + error;
                    break;
            }
            return;
        }
    }
}

// Main thread: turns what was read into the asset, logging a miss or a bad file.
Asset Finish(ResourceState& s, Engine& e, Job& job) {
    Asset asset;
    // Checked before `problem`, which is empty for a missing file as well as for a good one.
    if (!job.found) {
        LogMissing(job.path);
        return asset;
    }
    if (!job.problem.empty()) {
        Log::Error("Resource " + job.path + " (" + job.file.string() + ") " + job.problem);
        return asset;
    }
    switch (job.kind) {
        case ResourceKind::Template: {
            // Must come before the lookup, since it empties the map when the old holder is gone.
            SceneObject* holder = Holder(s, e);
            // LoadAsync does not look for a kept template, so another load of this path may have
            // finished first; its object is answered and the tree just parsed is dropped.
            if (auto it = s.templates.find(job.path); it != s.templates.end() && it->second) {
                asset.templateObject = it->second;
                return asset;
            }
            std::string problem = CheckNode(*job.tree, "the root");
            if (!problem.empty()) {
                Log::Error("Resource " + job.path + " (" + job.file.string() + ") is malformed: " + problem);
                return asset;
            }
            asset.templateObject = BuildNode(*job.tree, holder, LastPart(job.path), job.path);
            s.templates[job.path] = asset.templateObject;
            break;
        }
        case ResourceKind::Image: {
            // Two loads of one picture in flight at once: the first to finish is the one everybody shares.
            auto& kept = s.images[job.path];
            // For a new path the lookup above made an empty entry, which locks to null just as one
            // whose picture has been let go.
            if (auto shared = kept.lock())
                asset.image = std::move(shared);
            else
                kept = asset.image = job.image;
            break;
        }
        case ResourceKind::Text:
            asset.text = job.text;
            break;
        case ResourceKind::AudioClip:
            asset.clip = job.clip;
            break;
    }
    return asset;
}

// Failed loads turn done as well, with progress 1 and a null asset, so a caller that polls does
// not wait for ever.
void FinishRequest(ResourceState& s, Engine& e, Job& job) {
    job.request->asset = Finish(s, e, job);
    job.request->progress = 1;
    job.request->isDone = true;
}

// Declared ahead because Pump and PostPump call each other.
void PostPump(const std::shared_ptr<ResourceState>& state, Engine& e);

// Runs from the main-thread queue: finishes the loads whose read is over, in request order.
void Pump(const std::shared_ptr<ResourceState>& state, Engine& e) {
    ResourceState& s = *state;
    // Cleared first, so that a load started while this pump runs can post the next one.
    s.pumpPosted = false;
    // A copy, because the loop erases from `pending` and finishing a job may start loads that add
    // to it. It also keeps each job alive after the erase.
    auto jobs = s.pending;
    for (auto& job : jobs) {
        // A job still being read stays queued, and later ones that are ready finish ahead of it.
        if (!job->ready.load(std::memory_order_acquire)) continue;
        std::erase(s.pending, job);
        FinishRequest(s, e, *job);
    }
    // Keeps polling as long as anything waits, including Manual loads nobody has read yet.
    if (!s.pending.empty()) PostPump(state, e);
}

void PostPump(const std::shared_ptr<ResourceState>& state, Engine& e) {
    if (state->pumpPosted) return;
    state->pumpPosted = true;
    // Captured weakly so a queued pump does not keep the state alive; `e` is used only when the
    // lock succeeds.
    e.mainThreadQueue().Post([weak = std::weak_ptr<ResourceState>(state), &e] {
        if (auto alive = weak.lock()) Pump(alive, e);
    });
}

// The picture already decoded for this path while something still holds it, or null.
std::shared_ptr<ImageData> KeptImage(ResourceState& s, ResourceKind kind, std::string_view path) {
    if (kind != ResourceKind::Image) return nullptr;
    auto it = s.images.find(path);
    if (it == s.images.end()) return nullptr;
    if (auto image = it->second.lock()) return image;
    // The dead entry is dropped when its path is asked for again.
    s.images.erase(it);
    return nullptr;
}

// Copies all that Read needs, so a worker never looks at ResourceState or the Engine. Call it on
// the main thread.
std::shared_ptr<Job> MakeJob(const ResourceState& s, const Engine& e, ResourceKind kind, std::string_view path) {
    auto job = std::make_shared<Job>();
    job->kind = kind;
    job->path = std::string(path);
    job->roots = s.roots;
    job->pictures = e.services().sprites;
    return job;
}

}  // namespace

Resources::Resources(Engine& engine) : m_engine(engine), m_state(std::make_shared<ResourceState>()) {}
// Does not wait for workers: each detached thread holds its own Job, and its result is dropped
// with it.
Resources::~Resources() = default;

std::vector<fs::path> Resources::DefaultRoots() {
#if defined(WS_RESOURCES_DIR) && defined(WS_GENERATED_RESOURCES_DIR)
    return {fs::path(WS_RESOURCES_DIR), fs::path(WS_GENERATED_RESOURCES_DIR)};
#else
    return {fs::path("resources"), fs::path("generated_resources")};
#endif
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    m_state->roots = std::move(roots);
    m_state->images.clear();  // a path may name another file now
}
const std::vector<fs::path>& Resources::roots() const { return m_state->roots; }

// The length 3 is needed so that the NUL is one of the searched characters; without it the literal
// would end there. "a.b" passes, while "a..b" is refused because two dots are rejected anywhere in
// the name.
bool Resources::IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// Unlike a plain name, inner slashes are allowed: "Prefabs/MainUI" passes, "/Prefabs" and
// "Prefabs/../x" do not.
bool Resources::IsSafePath(std::string_view path) {
    return !path.empty() && path.front() != '/' &&
           path.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos &&
           path.find("..") == std::string_view::npos;
}

// Tries what is already kept first, then reads on the calling thread. A kept template or picture
// is answered without touching the disk; texts and sounds are read anew on each call.
Asset Resources::Load(ResourceKind kind, std::string_view path) {
    ResourceState& s = *m_state;
    // A template already kept needs no file read.
    if (kind == ResourceKind::Template && Holder(s, m_engine))
        if (auto it = s.templates.find(path); it != s.templates.end() && it->second) {
            Asset asset;
            asset.templateObject = it->second;
            return asset;
        }
    if (auto image = KeptImage(s, kind, path)) {
        Asset asset;
        asset.image = std::move(image);
        return asset;
    }
    auto job = MakeJob(s, m_engine, kind, path);
    Read(*job);
    return Finish(s, m_engine, *job);
}

// The outside name is held to the stricter rule before joining: "a/b" would pass IsSafePath but is
// refused here, so the name cannot choose a subfolder. The joined path still goes through
// IsSafePath in Read.
Asset Resources::LoadFromFolder(ResourceKind kind, std::string_view folder, std::string_view outsideName) {
    std::string path = std::string(folder) + "/" + std::string(outsideName);
    if (!IsPlainName(outsideName)) {
        LogMissing(path);
        return {};
    }
    return Load(kind, path);
}

// The pointer belongs to the cache and dies with ClearTemplates; use Instantiate for an object of
// one's own.
SceneObject* Resources::LoadTemplate(std::string_view path) {
    return Load(ResourceKind::Template, path).templateObject.Get();
}

SceneObject* Resources::Instantiate(std::string_view path, SceneObject* parent) {
    SceneObject* t = LoadTemplate(path);
    return t ? SceneObject::Instantiate(*t, parent) : nullptr;
}

std::shared_ptr<ImageData> Resources::LoadImage(std::string_view path) { return Load(ResourceKind::Image, path).image; }
std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) { return Load(ResourceKind::Text, path).text; }
std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    return Load(ResourceKind::AudioClip, path).clip;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(ResourceKind kind, std::string_view path) {
    ResourceState& s = *m_state;
    auto job = MakeJob(s, m_engine, kind, path);
    job->request = std::make_shared<ResourceRequest>();
    job->request->path = job->path;
    job->request->kind = kind;
    if (auto image = KeptImage(s, kind, path)) {
        // Nothing to read: the request still turns done on the main thread, as every background load does.
        job->found = true;
        job->image = std::move(image);
        job->started = true;
        job->ready.store(true, std::memory_order_release);
    }
    // Every request goes through the queue, even one already answered by a kept picture, so none
    // is done before LoadAsync returns.
    s.pending.push_back(job);
    if (s.mode == BackgroundMode::Thread && !job->started) {
        job->started = true;
        // The thread owns a share of the job and touches nothing else, so it may outlive this
        // Resources.
        std::thread([job] {
            Read(*job);
            // Has to be the last step: after it the main thread may take the results.
            job->ready.store(true, std::memory_order_release);
        }).detach();
    }
    // Posted without waiting for the read; Pump posts itself again until the job is ready.
    PostPump(m_state, m_engine);
    return job->request;
}

// Affects later LoadAsync calls only; loads already waiting under Manual still need
// CompletePendingLoads.
void Resources::SetBackgroundMode(BackgroundMode mode) { m_state->mode = mode; }
Resources::BackgroundMode Resources::backgroundMode() const { return m_state->mode; }

// Reads on the calling thread whatever has not been started. Loads already on a worker are
// skipped, not waited for.
void Resources::CompletePendingLoads() {
    for (auto& job : m_state->pending) {
        if (job->started) continue;
        job->started = true;
        Read(*job);
        job->ready.store(true, std::memory_order_release);
    }
    PostPump(m_state, m_engine);
}

// Includes loads that are read but not yet finished by Pump.
size_t Resources::pendingLoadCount() const { return m_state->pending.size(); }
size_t Resources::keptTemplateCount() const { return m_state->templates.size(); }
size_t Resources::imageDecodeCount() { return g_imageDecodes.load(std::memory_order_relaxed); }

// A picture of which only the header was read adds 0; a 100 by 50 one with its pixels in `rgba`
// adds 20000.
size_t Resources::keptImageBytes() const {
    size_t bytes = 0;
    for (auto& [path, kept] : m_state->images)
        if (auto image = kept.lock()) bytes += image->pixelBytes();
    return bytes;
}

// The holder itself stays and takes the templates loaded next.
void Resources::ClearTemplates() {
    for (auto& [path, ref] : m_state->templates)
        if (SceneObject* t = ref.Get()) SceneObject::Destroy(t);
    m_state->templates.clear();
}

// Tells the format by its leading bytes, not by the file extension. PNG has its size at a fixed
// place; for JPEG the segments are walked until a frame header turns up. `error` may be null.
std::optional<ImageData> Resources::DecodeImageHeader(std::string_view b, std::string* error) {
    // Goes through uint8_t because char may be signed: 0xFF would otherwise widen to 0xFFFFFFFF.
    // These readers check no bounds, so the size must be tested before each use.
    auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[i])); };
    // High byte first: 0x02 0x80 gives 640.
    auto be16 = [&](size_t i) { return static_cast<int>(u8(i) << 8 | u8(i + 1)); };
    auto be32 = [&](size_t i) { return u8(i) << 24 | u8(i + 1) << 16 | u8(i + 2) << 8 | u8(i + 3); };
    auto fail = [&](const char* why) -> std::optional<ImageData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        // An 8-byte signature, 4 bytes of chunk length and the 4-byte type at 12 put the width at
        // 16 and the height at 20, so 24 bytes are enough.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return fail("PNG without a header chunk");
        uint32_t w = be32(16), h = be32(20);
        // Above 0x7fffffff the value would not fit the int fields of ImageData.
        if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return fail("PNG with a bad size");
        return ImageData{static_cast<int>(w), static_cast<int>(h), {}};
    }
    if (b.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
        // Starts behind the two opening bytes; each step needs four bytes, two for the marker and
        // two for the segment length.
        for (size_t i = 2; i + 4 <= b.size();) {
            if (u8(i) != 0xFF) return fail("JPEG with a broken marker");
            uint32_t marker = u8(i + 1);
            // A marker may be preceded by extra 0xFF fill bytes; move on by one until the real
            // code follows.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            size_t len = static_cast<size_t>(be16(i + 2));
            // Frame headers use 0xC0 to 0xCF, except C4, C8 and CC, which lie in that range but
            // carry no picture size.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // After marker, length and one precision byte, the height is at i + 5 and the
                // width at i + 7, so the last byte needed is i + 8.
                if (i + 9 > b.size()) break;
                int h = be16(i + 5), w = be16(i + 7);
                if (w == 0 || h == 0) return fail("JPEG with a bad size");
                return ImageData{w, h, {}};
            }
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 puts the next marker at 20. Even a length of 0 moves on by 2, so the loop ends.
            i += 2 + len;
        }
        return fail("JPEG without a frame header");
    }
    return fail("neither PNG nor JPEG");
}

}  // namespace engine

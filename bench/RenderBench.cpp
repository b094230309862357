// The renderer on Mesa's CPU rasteriser through SDL's offscreen driver, so only relative costs and
// the draw-call counts mean anything: the fullest UI screen (ReviewScreen.h) and a world of 2,000
// primitives on terrain (culling alone, and whole frames with their draw calls), snowfall drawn
// the old way and instanced, and a large tiled terrain with and without its distance levels. The
// raw-GL line draws the same 2,000 boxes with one glDrawElements each, the floor of a loop of
// plain calls. Culling runs beside the way the queue used to be built (every item a copy of its
// matrices and shares of its mesh and material, the whole items stable-sorted) on the same kept
// scene, and with 12 lamps and with 200, for the cost of choosing each object's lights.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "ReviewScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Terrain.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

GraphicsDevice* Device(benchmark::State& state) {
    std::string why;
    GraphicsDevice* d = GraphicsDevice::ForCapture(&why);
    if (!d) state.SkipWithError(("no OpenGL context: " + why).c_str());
    return d;
}

// Whole frames, each finished on the GPU, after one warm-up frame that uploads what is drawn.
void TimeFrames(benchmark::State& state, GraphicsDevice& device, World& world) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    device.renderer().Capture(world, rgba, w, h, nullptr);
    for (auto _ : state) {
        device.renderer().Render(world);
        glFinish();
    }
}

// 2,000 primitives of five kinds and four materials scattered over a 400 m terrain, a sun and
// twelve lamps (or as many as asked), seen from a camera standing on the ground.
struct WorldScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    Camera* camera = nullptr;
    explicit WorldScene(int lamps = 12) {
        Screen::SetSize(1280, 720);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-200, 200), turn(0, 360), size(0.5f, 3);
        const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                       PrimitiveType::Capsule, PrimitiveType::Cone};
        std::shared_ptr<Material> materials[4];
        for (int i = 0; i < 4; ++i)
            materials[i] = Material::Create(Color(0.3f + 0.15f * static_cast<float>(i), 0.5f, 0.6f, 1), "Rock");
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = CreatePrimitive(kinds[i % 5], "Thing");
            go->transform()->SetPosition({place(rng), 1, place(rng)});
            go->transform()->SetRotation(Quaternion::Euler(0, turn(rng), 0));
            float s = size(rng);
            go->transform()->SetLocalScale({s, s, s});
            go->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 4]);
        }
        std::vector<float> heights(128 * 128);
        for (int z = 0; z < 128; ++z)
            for (int x = 0; x < 128; ++x)
                heights[static_cast<size_t>(z) * 128 + x] = std::sin(static_cast<float>(x) * 0.2f) * std::cos(static_cast<float>(z) * 0.15f);
        auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
        ground->SetMesh(Mesh::Heightfield(heights, 128, 128, {400, 400}));
        ground->transform()->SetPosition({-200, 0, -200});
        ground->SetSharedMaterial(Material::Create(Color(0.9f, 0.95f, 1, 1), "Snow"));
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
        for (int i = 0; i < lamps; ++i) {
            auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
            lamp->SetType(LightType::Point);
            lamp->SetRange(15);
            lamp->transform()->SetPosition({place(rng), 3, place(rng)});
        }
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 2, -190});
        cam->transform()->LookAt(Vector3{0, 1, 0});
        camera = cam->AddComponent<Camera>();
        camera->SetFarClipPlane(500);
    }
};

void BM_UiScreenRender(benchmark::State& state) {
    GraphicsDevice* device = Device(state);
    if (!device) return;
    kvbench::ReviewScreen s;
    FrameLoop::Step(*s.world, 1.0f / 60.0f);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    device->renderer().Capture(*s.world, rgba, w, h, nullptr);
    for (auto _ : state) device->renderer().Render(*s.world);
    glFinish();
    state.counters["drawCalls"] = device->renderer().lastStats().drawCalls;
}
BENCHMARK(BM_UiScreenRender)->Unit(benchmark::kMillisecond);

// As the renderer does it: one queue kept and refilled each frame, lights chosen per object.
void BM_WorldCulling(benchmark::State& state) {
    WorldScene s(static_cast<int>(state.range(0)));
    RenderQueue q;
    for (auto _ : state) {
        q.Fill(*s.world, *s.camera);
        benchmark::DoNotOptimize(q.opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(q.drawnCount());
    state.counters["frameLights"] = static_cast<double>(q.lights.size());
}
BENCHMARK(BM_WorldCulling)->Arg(12)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same world with what moves in a frame of play: nineteen animals of eight parts each on a
// few bones (the root walking, the bones turning as their animation does) and the player's hands,
// eight parts under the camera bobbing, seen by the world camera and a hands camera, each
// culled as the renderer culls it every frame.
void BM_WorldCullingMoving(benchmark::State& state) {
    WorldScene s;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-150, 150);
    struct Animal {
        Transform* root;
        std::vector<Transform*> bones;
    };
    std::vector<Animal> animals;
    for (int a = 0; a < 19; ++a) {
        Animal animal{GameObject::Create("Animal")->transform(), {}};
        animal.root->SetPosition({place(rng), 0.5f, place(rng)});
        Transform* parent = animal.root;
        for (int b = 0; b < 4; ++b) {  // hips, chest, neck, head
            Transform* bone = GameObject::Create("Bone")->transform();
            bone->SetParent(parent, false);
            bone->SetLocalPosition({0, 0.2f, 0.3f});
            animal.bones.push_back(bone);
            for (int p = 0; p < 2; ++p) {
                GameObject* part = CreatePrimitive(p ? PrimitiveType::Sphere : PrimitiveType::Capsule, "Part");
                part->transform()->SetParent(bone, false);
                part->transform()->SetLocalPosition({p ? 0.2f : -0.2f, 0, 0});
                part->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
            }
            parent = bone;
        }
        animals.push_back(std::move(animal));
    }
    Transform* hands = GameObject::Create("Hands")->transform();
    hands->SetParent(s.camera->transform(), false);
    for (int p = 0; p < 8; ++p) {
        GameObject* part = CreatePrimitive(PrimitiveType::Box, "HandPart");
        part->transform()->SetParent(hands, false);
        part->transform()->SetLocalPosition({0.05f * static_cast<float>(p) - 0.2f, -0.3f, 0.5f});
        part->transform()->SetLocalScale({0.05f, 0.05f, 0.2f});
    }
    Camera* handsCamera = GameObject::Create("HandsCamera")->AddComponent<Camera>();
    handsCamera->transform()->SetParent(s.camera->transform(), false);
    handsCamera->SetClearFlags(CameraClearFlags::Depth);
    RenderQueue q, handsQueue;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (size_t a = 0; a < animals.size(); ++a) {
            animals[a].root->Translate({0, 0, 0.02f});
            for (size_t b = 0; b < animals[a].bones.size(); ++b)
                animals[a].bones[b]->SetLocalRotation(Quaternion::Euler(5.0f * std::sin(t * 6 + static_cast<float>(a + b)), 0, 0));
        }
        hands->SetLocalPosition({0, 0.02f * std::sin(t * 8), 0});
        q.Fill(*s.world, *s.camera);
        handsQueue.Fill(*s.world, *handsCamera);
        benchmark::DoNotOptimize(q.opaque.data());
        benchmark::DoNotOptimize(handsQueue.opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(q.drawnCount());
}
BENCHMARK(BM_WorldCullingMoving)->Unit(benchmark::kMicrosecond);

// The queue as it used to be built, on the same kept scene: copies of every drawn item's mesh and
// material shares, model and normal matrices, then the whole items stable-sorted.
struct CopiedItem {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    Matrix4x4 model;
    float normalMatrix[9] = {};
    float distance = 0;
    const Outline* outline = nullptr;
};
size_t BuildByCopies(World& world, const Camera& camera) {
    static auto fallback = std::make_shared<Material>(Color::white(), "Default");
    std::vector<CopiedItem> opaque, transparent;
    RenderScene& scene = RenderScene::For(world);
    scene.Sync();
    auto planes = camera.CalculateFrustumPlanes();
    Vector3 eye = camera.transform()->position();
    const LayerMask mask = camera.cullingMask();
    scene.Cull(planes, [&](const RenderScene::Entry& e, int) {
        Renderer* r = e.renderer;
        if (!e.meshRenderer || r->forceRenderingOff() || !mask.Contains(r->gameObject()->layer())) return;
        CopiedItem item;
        item.renderer = e.meshRenderer;
        item.mesh = e.mesh;
        item.material = r->sharedMaterial() ? r->sharedMaterial() : fallback;
        item.model = e.model;
        std::copy(std::begin(e.normalMatrix), std::end(e.normalMatrix), item.normalMatrix);
        item.distance = Vector3::Distance(eye, e.bounds.center);
        if (const Outline* o = scene.OutlineOf(r->gameObject()); o && o->width() > 0) item.outline = o;
        (item.material->transparent() ? transparent : opaque).push_back(std::move(item));
    });
    std::stable_sort(opaque.begin(), opaque.end(), [](const CopiedItem& a, const CopiedItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        return a.distance < b.distance;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const CopiedItem& a, const CopiedItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
            return a.renderer->sortingOrder() < b.renderer->sortingOrder();
        return a.distance > b.distance;
    });
    return opaque.size() + transparent.size();
}

void BM_WorldCullingByCopies(benchmark::State& state) {
    WorldScene s;
    size_t drawn = 0;
    for (auto _ : state) benchmark::DoNotOptimize(drawn = BuildByCopies(*s.world, *s.camera));
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_WorldCullingByCopies)->Unit(benchmark::kMicrosecond);

void BM_WorldRender(benchmark::State& state) {
    GraphicsDevice* device = Device(state);
    if (!device) return;
    WorldScene s;
    TimeFrames(state, *device, *s.world);
    state.counters["drawCalls"] = device->renderer().lastStats().drawCalls;
}
BENCHMARK(BM_WorldRender)->Unit(benchmark::kMillisecond);

// 5,000 snow flakes as the first location's dense snowfall makes them (0.06 m, world space, a
// 20 m disc overhead), seen by a standing player. Argument 0: built on the CPU as six vertices a
// flake into the shape batch, as before; 1: instances of one quad shaped in the vertex shader; 2:
// the same frame without the flakes (clear and sky), the floor of both.
void BM_SnowParticles(benchmark::State& state) {
    GraphicsDevice* device = Device(state);
    if (!device) return;
    Screen::SetSize(1280, 720);
    World world;
    GameObject* sky = GameObject::Create("Snow", world);
    sky->transform()->SetPosition({0, 12, 0});
    sky->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* flakes = sky->AddComponent<ParticleSystem>();
    flakes->main().SetStartColor(Color(1, 1, 1, 0.9f));
    flakes->main().SetStartSize(0.06f);
    flakes->main().SetStartLifetime(12);
    flakes->main().SetStartSpeed(1.1f);
    flakes->main().SetMaxParticles(5000);
    flakes->main().SetSimulationSpace(ParticleSystemSimulationSpace::World);
    flakes->emission().SetRateOverTime(430);
    flakes->shape().SetAngle(8);
    flakes->shape().SetRadius(20);
    flakes->Simulate(12);
    const int particles = flakes->particleCount();
    if (state.range(0) == 2) sky->SetActive(false);
    GameObject* cam = GameObject::Create("Camera", world);
    cam->transform()->SetPosition({0, 1.7f, -8});
    cam->transform()->LookAt(Vector3{0, 3, 10});
    cam->AddComponent<Camera>();
    device->renderer().SetParticleInstancing(state.range(0) == 1);
    TimeFrames(state, *device, world);
    device->renderer().SetParticleInstancing(true);
    state.counters["particles"] = state.range(0) == 2 ? 0 : particles;
    state.counters["drawCalls"] = device->renderer().lastStats().drawCalls;
}
BENCHMARK(BM_SnowParticles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A 2 km location (1,025 x 1,025 samples in 16 x 16 tiles) seen from the ground along its middle.
// Argument 0: every tile at its full grid; 1: the distance levels.
void BM_LargeTerrainRender(benchmark::State& state) {
    GraphicsDevice* device = Device(state);
    if (!device) return;
    Screen::SetSize(1280, 720);
    World world;
    constexpr int kRes = 1025;
    std::vector<float> heights(static_cast<size_t>(kRes) * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x)
            heights[static_cast<size_t>(z) * kRes + x] =
                12 * std::sin(static_cast<float>(x) * 0.031f) * std::cos(static_cast<float>(z) * 0.023f);
    auto* terrain = GameObject::Create("Ground", world)->AddComponent<Terrain>();
    terrain->SetSharedMaterial(Material::Create(Color(0.9f, 0.95f, 1, 1), "Snow"));
    terrain->SetHeights(std::move(heights), kRes, kRes, {2048, 2048});
    terrain->SetLodDistance(state.range(0) == 1 ? 128.0f : 0.0f);
    GameObject::Create("Sun", world)->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
    GameObject* cam = GameObject::Create("Camera", world);
    cam->transform()->SetPosition({100, 30, 1024});
    cam->transform()->LookAt(Vector3{1500, 0, 1024});
    cam->AddComponent<Camera>()->SetFarClipPlane(3000);
    terrain->UpdateLevels(cam->transform()->position());
    TimeFrames(state, *device, world);
    state.counters["drawCalls"] = device->renderer().lastStats().drawCalls;
    state.counters["triangles"] = device->renderer().lastStats().triangles;
}
BENCHMARK(BM_LargeTerrainRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same boxes with the plain GL loop: one uniform upload and one call each, no culling.
void BM_RawGlBoxes(benchmark::State& state) {
    if (!Device(state)) return;
    const char* vs = "#version 330 core\nlayout(location=0) in vec3 p; uniform mat4 m; void main(){gl_Position=m*vec4(p,1);}";
    const char* fs = "#version 330 core\nout vec4 o; void main(){o=vec4(1);}";
    GLuint prog = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(type);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        glAttachShader(prog, sh);
    }
    glLinkProgram(prog);
    auto box = Mesh::Primitive(PrimitiveType::Box);
    GLuint vao = 0, vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box->vertices.size() * sizeof(Vector3)), box->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box->triangles.size() * sizeof(uint32_t)), box->triangles.data(), GL_STATIC_DRAW);
    glUseProgram(prog);
    GLint m = glGetUniformLocation(prog, "m");
    std::vector<Matrix4x4> models(2000);
    for (size_t i = 0; i < models.size(); ++i)
        models[i] = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 500) *
                    Matrix4x4::TRS({static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) * 0.5f - 10, 60}, Quaternion::identity(), {0.4f, 0.4f, 0.4f});
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const Matrix4x4& mm : models) {
            glUniformMatrix4fv(m, 1, GL_FALSE, mm.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(box->triangles.size()), GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    }
    state.counters["drawCalls"] = 2000;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(prog);
}
BENCHMARK(BM_RawGlBoxes)->Unit(benchmark::kMillisecond);

}  // namespace

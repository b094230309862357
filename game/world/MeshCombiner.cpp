/*
 * Gathers the vertices, normals, texture coordinates and triangles of the descendants' meshes into
 * one new mesh and gives it to the object's own renderer. The object is moved to the origin for
 * the merge and put back afterwards, and the children are switched off last. Only geometry is
 * taken: the parts' materials are not carried over.
 */
#include "game/world/MeshCombiner.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

bool MeshCombiner::CombineMeshes() {
    auto* own = gameObject()->GetComponent<engine::MeshRenderer>();
    // Checked before anything is moved, so a failed call leaves the object as it was.
    if (!own) {
        engine::Log::Warning("[MeshCombiner] " + gameObject()->name + " has no MeshRenderer to take the merged mesh");
        return false;
    }
    engine::Transform* t = transform();
    const engine::Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    // Merged at the origin, so the children's world matrices are their places relative to it.
    t->SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());

    auto merged = std::make_shared<engine::Mesh>();
    merged->name = gameObject()->name + " (merged)";
    for (engine::MeshRenderer* part : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        // Skipping the own renderer keeps the result of an earlier merge out of the new mesh.
        if (part == own || !part->mesh()) continue;
        const engine::Mesh& mesh = *part->mesh();
        const engine::Transform* pt = part->transform();
        const engine::Vector3 scale = pt->lossyScale();
        // Each part's indices count from its own first vertex. If 24 vertices are already merged,
        // index 5 of the next part becomes 29.
        const auto base = static_cast<uint32_t>(merged->vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            merged->vertices.push_back(pt->TransformPoint(mesh.vertices[i]));
            // A missing normal becomes up and a missing texture coordinate zero, so the three
            // arrays stay equally long and share one index.
            engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3::up();
            // Normals scale inversely, so a squashed sphere still faces the right way.
            n = {scale.x != 0 ? n.x / scale.x : n.x, scale.y != 0 ? n.y / scale.y : n.y, scale.z != 0 ? n.z / scale.z : n.z};
            merged->normals.push_back(pt->TransformDirection(n).normalized());
            merged->uv.push_back(i < mesh.uv.size() ? mesh.uv[i] : engine::Vector2{});
        }
        for (uint32_t index : mesh.triangles) merged->triangles.push_back(base + index);
    }
    merged->RecalculateBounds();
    own->SetMesh(merged);

    t->SetPositionAndRotation(position, rotation);
    // Switching off the direct children is enough, since everything below them goes inactive with
    // them.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
    return true;
}

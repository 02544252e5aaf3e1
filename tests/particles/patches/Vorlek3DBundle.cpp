// Stands in for the outside 3D plug-in: its principal class, a source of meshes and a renderer.

#include "host/api/Log.h"
#include "host/api/QCPatch.h"
#include "host/api/graphics/OpenGL.h"
#include "host/api/registry/GFNodeManager.h"
#include "particles/patches/Vorlek3D.h"

class Vorlek3DPlugin final : public QCObject {};

/// Takes its faces and their count as they are given, right or wrong, and logs the work on its normals.
class PlainMesh final : public Vorlek3DObject {
public:
    // The count is kept apart from the faces, so a test can announce more or fewer than the list
    // holds.
    PlainMesh(const QCStructure& vertices, const QCStructure& faces, int faceCount)
        : m_vertices(triples<float>(vertices)), m_faces(triples<int>(faces)), m_faceCount(faceCount) {}

    int faceCount() const override { return m_faceCount; }
    std::span<const Face> getFaces() const override { return m_faces; }
    std::span<const Point> getVertices() const override { return m_vertices; }
    // The bounds are fixed and unrelated to the vertices, which lets a test tell whether a user of
    // the mesh asks for them or works them out itself.
    Point getMinBound() const override { return {-1, -2, -3}; }
    Point getMaxBound() const override { return {4, 5, 6}; }
    void calculateNormals() override { logMessage("calculateNormals"); }
    void smoothNormals() override { logMessage("smoothNormals"); }

private:
    // Groups a flat list by threes; an incomplete group at the end is dropped, so 7 numbers give 2
    // triples.
    template <class T>
    static std::vector<std::array<T, 3>> triples(const QCStructure& numbers) {
        std::vector<std::array<T, 3>> all(numbers.count() / 3);
        for (std::size_t index = 0; index < 3 * all.size(); ++index) {
            const double number = numbers.memberAtIndex(index).doubleValue();
            // Converting a double that int cannot hold is undefined, so such a number becomes -1,
            // an index that no vertex has. NaN fails the comparison and ends up as -1 too.
            const bool fits = std::is_floating_point_v<T> || std::abs(number) <= INT32_MAX;
            all[index / 3][index % 3] = fits ? static_cast<T>(number) : -1;
        }
        return all;
    }

    std::vector<Point> m_vertices;
    std::vector<Face> m_faces;
    int m_faceCount;
};

/// Logs each mesh that it is given.
class PlainRenderer final : public Vorlek3DRenderer {
public:
    void initWithCGLContextObj(CGLContext* context) override { m_context = context; }

    // Sharing ownership keeps the mesh alive between frames, even if its source has replaced it by
    // then.
    void setObject(std::shared_ptr<Vorlek3DObject> object) override {
        logMessage("setObject");
        m_object = std::move(object);
    }

    void render() override {
        if (!m_context || !m_object)
            return;
        glBegin(GL_TRIANGLES);
        for (const Vorlek3DObject::Face& face : m_object->getFaces()) {
            // A negative index turns into a huge unsigned one, so the single comparison below
            // covers both ends of the range.
            for (const std::size_t index : face) {
                if (index < m_object->getVertices().size())
                    glVertex3fv(m_object->getVertices()[index].data());
            }
        }
        glEnd();
    }

private:
    CGLContext* m_context = nullptr;
    std::shared_ptr<Vorlek3DObject> m_object;
};

/// Makes a mesh from two flat lists of numbers, three to a vertex and three to a face.
class MeshSourcePatch final : public QCPatch {
public:
    static constexpr PatchInfo info{.name = "Mesh Source"};

    bool execute(Context&, double, const Arguments&) override {
        // A new mesh is made only after a change of input. In other frames the output keeps the
        // same object, by which a receiver can tell that there is nothing new.
        if (anyUpdated(inputVertices, inputFaces, inputFaceCount))
            outputObject.setObject(std::make_shared<PlainMesh>(
                inputVertices.structureValue(), inputFaces.structureValue(), inputFaceCount.indexValue()));
        return true;
    }

private:
    QCStructurePort inputVertices{this, "inputVertices"};
    QCStructurePort inputFaces{this, "inputFaces"};
    // One face is the default, so a mesh of a single triangle needs no count.
    QCIndexPort inputFaceCount{this, "inputFaceCount", {.defaultValue = 1}};
    Vorlek3DObjectPort outputObject{this, "outputObject"};
};

void patchhostBundleMain(GFNodeManager& manager) {
    manager.classes().addClass<Vorlek3DPlugin>("Vorlek3DPlugin");
    // The renderer goes by the plug-in's class name here, not by its C++ name.
    manager.classes().addClass<PlainRenderer>("Vorlek3DRenderer");
    manager.registerNodes<MeshSourcePatch>();
}

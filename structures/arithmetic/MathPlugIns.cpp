/*
 * Combines two structures pair by pair with the operation chosen in the menu. execute reads each
 * member into a three-axis vector and applies the operation to all three axes. memberOf then
 * writes out just the axes that the patch deals in, so the patches for one, two and three axes
 * share a single path.
 */
#include "structures/arithmetic/MathPlugIns.h"

#include "host/api/values/VertexStructure.h"
#include "structures/formats/SixDecimals.h"

#include <algorithm>

namespace {

// The menu index is cast to this type, so the order must match the menu of inputOperand.
enum class Operation {
    add,
    subtract,
    multiply,
    divide,
    greater,
    greaterOrEqual,
    equal,
    less,
    lessOrEqual,
    unequal,
    lerp
};

double apply(Operation operation, double a, double b, double lerpPosition) {
    switch (operation) {
    case Operation::add:
        return a + b;
    case Operation::subtract:
        return a - b;
    case Operation::multiply:
        return a * b;
    case Operation::divide:
        return a / b;
    // Comparisons return 1 for true and 0 for false, through the conversion of bool to double.
    case Operation::greater:
        return a > b;
    case Operation::greaterOrEqual:
        return a >= b;
    case Operation::equal:
        return a == b;
    case Operation::less:
        return a < b;
    case Operation::lessOrEqual:
        return a <= b;
    case Operation::unequal:
        return a != b;
    case Operation::lerp:
        // From 2 to 6 at position 0.25 this gives 3; positions outside 0 to 1 extrapolate.
        return a + (b - a) * lerpPosition;
    }
    return 0;
}

mox::Vec3<double> read(const QCStructure& structure, std::size_t index, int axes) {
    return axes == 1 ? mox::Vec3<double>{structure.memberAtIndex(index).doubleValue()}
                     : pointByPosition(structure, index);
}

Value memberOf(const mox::Vec3<double>& result, int axes) {
    if (axes == 1)
        return sixDecimals(result.x);
    return axes == 2 ? VertexKeys::xy.record(result.x, result.y) : VertexKeys::xyz.record(result.x, result.y, result.z);
}

} // namespace

bool MathPlugIn::execute(Context&, double, const Arguments&) {
    const QCStructure a = inputStructureA();
    const QCStructure b = inputStructureB();
    const QCStructure& longer = a.count() > b.count() ? a : b;
    // With 5 and 3 members, indices 0 to 2 are combined, and 3 and 4 come from the longer
    // structure.
    const std::size_t pairs = std::min(a.count(), b.count());
    const auto combine = [operation = static_cast<Operation>(inputOperand()), lerpPosition = inputLerp()](
                             double p, double q) { return apply(operation, p, q, lerpPosition); };

    outputStructure.set(QCStructure::generate(longer.count(), [&](std::size_t i) {
        // Carried-over members still pass through read and memberOf, so they have the same format
        // as computed ones.
        if (i >= pairs)
            return memberOf(read(longer, i, m_axes), m_axes);
        const mox::Vec3<double> p = read(a, i, m_axes);
        const mox::Vec3<double> q = read(b, i, m_axes);
        return memberOf({combine(p.x, q.x), combine(p.y, q.y), combine(p.z, q.z)}, m_axes);
    }));
    return true;
}

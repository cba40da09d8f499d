#pragma once
// Basic values of the drawing model: points, entity kinds, colour numbers and
// the errors the drawing model raises (vb::Error with the numbers below).
#include <QString>
#include <cstdint>

namespace cad {

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const Point3&, const Point3&) = default;
};

enum class EntityKind {
    Line,
    LWPolyline,
    Polyline3D,
    Text,
    MText,
    Point,
    Circle,
    Arc,
    BlockReference,
    Attribute,           // attribute of a block reference
    AttributeDefinition, // attribute definition inside a block
    Raw                  // an entity kind this program does not model, kept as read
};

// Colour numbers of entities and layers.
constexpr int ColorByBlock = 0;
constexpr int ColorByLayer = 256;
constexpr int ColorWhite = 7;

// Text alignment values as the automation interface numbers them.
enum HAlign { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignAligned = 3, AlignMiddle = 4, AlignFit = 5 };
enum VAlign { AlignBaseline = 0, AlignBottom = 1, AlignVMiddle = 2, AlignTop = 3 };

// Multiline text attachment points (1 top left ... 9 bottom right).
enum Attach {
    AttachTopLeft = 1, AttachTopCenter, AttachTopRight,
    AttachMiddleLeft, AttachMiddleCenter, AttachMiddleRight,
    AttachBottomLeft, AttachBottomCenter, AttachBottomRight
};

constexpr double Pi = 3.14159265358979323846;

// Error numbers raised by the drawing model. The numbers of the automation
// interface are kept where callers branch on them.
namespace err {
constexpr int NotSupported = 438;                      // "Object doesn't support this property or method"
constexpr int InvalidInput = int(0x80200003u);         // "Invalid input"
constexpr int InvalidArgument = int(0x80070057u);      // "Invalid argument"
constexpr int KeyNotFound = int(0x80200012u);          // "Key not found"
constexpr int DuplicateRecord = int(0x80200013u);      // "Duplicate record name"
constexpr int FilerError = int(0x8020004Au);           // "Filer error": a drawing or block file that cannot be read
constexpr int NoDocument = int(0x8021003Cu);           // no drawing is open
constexpr int PickCancelled = int(0x80020009u);        // the user cancelled a pick
constexpr int NotConnected = 462;                      // the drawing program no longer answers
} // namespace err

// Raise one of the errors above with its standard description.
[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& description);
QString describe(int number);

} // namespace cad

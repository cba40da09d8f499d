#pragma once
// The shared utility object: chainage and number formatting, rounding, angle
// conversion and null-safe field values. One instance, created on first use.
#include <QString>
#include <QVariant>

namespace db { class Field; }

class clsOrvaneG2 {
public:
    static clsOrvaneG2& instance();

    // value rounded to a multiple of step (halves to even), then to the step's
    // decimals; step 0 gives value, value 0 gives 0.
    float Rond(float value, float step) const;
    // "--" for exactly 0, else "#0.0##".
    QString Frmt(float x) const;
    QString Fm2(float x) const;            // "#0.0#"
    QString Fm3(float x) const;            // "#0.0##"
    // Rounds x itself to a multiple of 0.005 (halves to even) and formats "#0.000".
    QString Fm5(float& x) const;
    QString FmT(float x, int n) const;     // by digit count n
    // Chainage text of a distance; a negative distance is taken as 0. Takes a
    // double and rounds before splitting off the kilometres.
    QString FtoS(double metres, int kmDigits) const;
    // Metres of a chainage text; the text is trimmed in place.
    double StoF(QString& text) const;
    double StoF(const QString& text) const;
    QString RemvX(const QString& text) const;
    QString Remvxslsh(const QString& text) const;
    // Key filter of number boxes: the key code that may pass, or 0.
    int tXtN(int keyCode, const QString& currentText) const;
    // Degrees to radians; degrees are normalised into [0, 360) in place.
    float dTor(float& degrees) const;
    // "#0.00" with Indian digit grouping (12,34,567.89).
    QString dGt(double x) const;
    QString Fm22(double x) const { return dGt(x); }
    // Hyperbolic functions; overflow, division by zero and out-of-domain input
    // raise vb::Error (6, 11, 5) instead of giving inf or NaN.
    double SinH(double x) const;
    double CosH(double x) const;
    double ATanH(double x) const;
    double ASinH(double x) const;
    // The value of a field, a Null replaced by its type's blank.
    QVariant IsN(const db::Field& field) const;

private:
    clsOrvaneG2() = default;
};

// Short access to the shared object.
inline clsOrvaneG2& G2() { return clsOrvaneG2::instance(); }

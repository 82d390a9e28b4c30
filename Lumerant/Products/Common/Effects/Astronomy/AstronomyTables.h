#pragma once

// The constant tables of the sun's theory, made at build time from the .csv
// files in Tables/ (see the README there for sources and units).

// Terms A * cos(B + C * tau), three doubles per term, for SumPeriodicTerms.
struct PeriodicSeries
{
    const double* terms;
    int count;
};

// The earth's heliocentric longitude L0..L5 and latitude B0..B1 (1e-8 rad) and
// radius vector R0..R4 (1e-8 AU), tau in Julian millennia from J2000.0.
extern const PeriodicSeries kEarthLongitudeSeries[6];
extern const PeriodicSeries kEarthLatitudeSeries[2];
extern const PeriodicSeries kEarthRadiusSeries[5];

// One row of the nutation series: the multipliers of D, M, M', F and Omega,
// then the coefficients in 0.0001": longitude (with its T term) and obliquity
// (with its T term).
struct NutationTerm
{
    int D, M, Mp, F, Omega;
    double psi, psiT, eps, epsT;
};

extern const NutationTerm kNutationTerms[];
extern const int kNutationTermCount;

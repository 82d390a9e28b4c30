#pragma once

// Series of the planetary theories and the sky's clock, shared by the starry
// sky and the globe's sun. Pure functions; any thread may call them.

// The sum of A * cos(B + C * t) over count terms, each term three doubles
// (A, B, C) in a row, added in table order. No terms give 0.
double SumPeriodicTerms(const double* terms, int count, double t);

// The mean sidereal time at Greenwich in degrees, [0, 360), for a Julian date
// and T, Julian centuries from 2000 January 1.5 (0 to leave out the small
// terms).
double GreenwichSiderealTime(double julianDate, double T);

// The optical depth of the atmosphere from a height toward the way whose
// cosine with the vertical is given, in units of the scale depth: the
// fitted polynomial of 1 - cosine, its magnitude raised to the Rayleigh
// exponent (v3ScaleR.z) or to 0.75 for Mie, each times its own scale depth
// (v3ScaleR.x, v3ScaleM.y). The program declares v3ScaleR and v3ScaleM.

float ScatteringPolynomial(float cosine)
{
    float x = 1.0 - cosine;
    return (((5.25 * x - 6.80) * x + 3.83) * x + 0.459) * x - 0.00287;
}

float ScaleRayleigh(float cosine)
{
    return v3ScaleR.x * exp(pow(abs(ScatteringPolynomial(cosine)), v3ScaleR.z));
}

float ScaleMie(float cosine)
{
    return v3ScaleM.y * exp(pow(abs(ScatteringPolynomial(cosine)), 0.75));
}

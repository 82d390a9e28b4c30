// What a vertex program of the open sea gives a point of the world under the
// scene's water: the caustics projected from above (texproj_matrix,
// texproj_trans), brightest at the height causticDepths.y and gone at
// causticDepths.x, and the fog of the distance and the depth (fogDensity,
// fogDepths, fogFactorValues). The including program declares those
// uniforms, cameraPosition and the outputs causticCoord, causticStrength and
// fogAmount.

float Ramp(float value, float from, float to)
{
    return abs(to - from) < 1e-4 ? 1.0 : clamp((value - from) / (to - from), 0.0, 1.0);
}

void UnderWater(vec4 place)
{
    vec4 projected = texproj_matrix * place;
    // Texture rows run from the top of the picture down: the top of the
    // caustic camera's view (clip y = 1) takes the first row (v = 0).
    causticCoord = projected.xy / max(abs(projected.w), 1e-4) * vec2(0.5, -0.5) + 0.5 + texproj_trans.xy;
    causticStrength = Ramp(place.z, causticDepths.x, causticDepths.y);
    float thickness = fogDensity * length(place.xyz - cameraPosition.xyz);
    float depthFactor = mix(fogFactorValues.y, fogFactorValues.x, Ramp(place.z, fogDepths.y, fogDepths.x));
    fogAmount = clamp((1.0 - exp(-thickness * thickness)) * depthFactor, 0.0, 1.0);
}

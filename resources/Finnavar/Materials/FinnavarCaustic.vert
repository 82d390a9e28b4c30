#version 330

// The seabed under the moving caustics: texproj_matrix maps world positions
// into the caustic camera's view above, texproj_trans.xy shifts the pattern.
// The caustics are brightest at causticDepths.y and fade out toward
// causticDepths.x (world heights); the fog thickens with the distance
// (exponential squared by fogDensity) and is scaled from fogFactorValues.y at
// the height fogDepths.y to fogFactorValues.x at fogDepths.x.
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 cameraPosition;
uniform mat4 texproj_matrix;
uniform vec4 texproj_trans;
uniform vec4 causticDepths;
uniform vec4 fogDepths;
uniform vec4 fogFactorValues;
uniform float fogDensity;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec2 causticCoord;
out float causticStrength;
out float fogAmount;
out float light;

float Ramp(float value, float from, float to)
{
    return abs(to - from) < 1e-4 ? 1.0 : clamp((value - from) / (to - from), 0.0, 1.0);
}

void main()
{
    vec4 place = world * vertex;
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    vec4 projected = texproj_matrix * place;
    // Texture rows run from the top of the picture down: the top of the
    // caustic camera's view (clip y = 1) takes the first row (v = 0).
    causticCoord = projected.xy / max(abs(projected.w), 1e-4) * vec2(0.5, -0.5) + 0.5 + texproj_trans.xy;
    causticStrength = Ramp(place.z, causticDepths.x, causticDepths.y);
    float distance = length(place.xyz - cameraPosition.xyz);
    float thickness = fogDensity * distance;
    float depthFactor = mix(fogFactorValues.y, fogFactorValues.x, Ramp(place.z, fogDepths.y, fogDepths.x));
    fogAmount = clamp((1.0 - exp(-thickness * thickness)) * depthFactor, 0.0, 1.0);
    light = max(normalize(mat3(world) * normal).z, 0.0);
}

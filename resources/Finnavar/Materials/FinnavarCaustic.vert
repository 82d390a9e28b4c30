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

#include "FinnavarUnderWater.glsl"

void main()
{
    vec4 place = world * vertex;
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    UnderWater(place);
    light = max(normalize(mat3(world) * normal).z, 0.0);
}

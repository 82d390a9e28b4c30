#version 330

// A batch of up to 35 school fish as the open sea draws them (every vertex
// carries its copy's number; the copy's world transform comes from
// "matrices"; the tail sways by the copy's phase "animation_parameters".x and
// extra amplitude "bend_parameters".x; the fish faces local -y), under the
// scene's water: the caustics projected from above (texproj_matrix,
// texproj_trans), brightest at the height causticDepths.y and gone at
// causticDepths.x, and the fog of the distance and the depth (fogDensity,
// fogDepths, fogFactorValues) as the seabed's.
uniform mat4 viewProjMatrix;
uniform mat4 matrices[35];
uniform vec4 bend_parameters[35];
uniform vec4 animation_parameters[35];
uniform float time;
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
in float blendIndices;

out vec2 texCoord;
out vec2 causticCoord;
out float causticStrength;
out float fogAmount;
out float light;

#include "FinnavarUnderWater.glsl"

void main()
{
    int copy = int(blendIndices + 0.5);
    vec4 place = vertex;
    float tail = clamp(place.y * 0.5 + 0.5, 0.0, 1.0);
    float phase = animation_parameters[copy].x + time * 9.0 + float(copy) * 1.7;
    place.x += sin(phase - place.y * 2.5) * (0.12 + bend_parameters[copy].x) * tail;
    vec4 world = matrices[copy] * place;
    gl_Position = viewProjMatrix * world;
    texCoord = uv0;
    vec3 worldNormal = normalize(mat3(matrices[copy]) * normal);
    light = 0.45 + 0.55 * max(worldNormal.z, 0.0);

    UnderWater(world);
}

#version 330

// A batch of up to 35 school fish: every vertex carries its copy's number;
// the copy's world transform comes from "matrices", and the tail sways by
// its own phase ("animation_parameters".x) and extra amplitude
// ("bend_parameters".x). The fish faces local -y; its tail lies toward +y.
uniform mat4 viewProjMatrix;
uniform mat4 matrices[35];
uniform vec4 bend_parameters[35];
uniform vec4 animation_parameters[35];
uniform float time;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
in float blendIndices;

out vec2 texCoord;
out float light;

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
}

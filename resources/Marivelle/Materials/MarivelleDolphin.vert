#version 330

// A unit's skin lit from the surface above, with the caustic pattern
// projected down onto it: texproj_matrix maps world positions into the
// projector's view, texproj_trans.xy tiles the pattern across it.
uniform mat4 worldViewProj;
uniform mat4 world;
uniform mat4 texproj_matrix;
uniform vec3 texproj_trans;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec2 causticCoord;
out float light;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    vec4 projected = texproj_matrix * (world * vertex);
    // The top of the projector's view (clip y = 1) takes the picture's first row (v = 0).
    causticCoord = (projected.xy / max(abs(projected.w), 1e-4) * vec2(0.5, -0.5) + 0.5) * texproj_trans.xy;
    vec3 worldNormal = normalize(mat3(world) * normal);
    light = 0.55 + 0.45 * max(worldNormal.z, 0.0);
}

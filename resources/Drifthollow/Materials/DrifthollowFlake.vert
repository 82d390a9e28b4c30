#version 330

// A camera-facing quad of a particle: all four vertices carry its centre,
// texture coordinate 0 the corner's offset from it, set 1 the corner's
// texture coordinate; the colour brings its brightness and opacity.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 cornerCoord;
out vec4 tint;

void main()
{
    vec4 eye = viewMatrix * vec4(vertex.xyz, 1.0);
    eye.xy += uv0;
    gl_Position = projMatrix * eye;
    cornerCoord = uv1;
    tint = colour;
}

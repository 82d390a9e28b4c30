#version 330

// A speck of plankton: every vertex carries the speck's centre and is pushed
// out to one corner of a camera-facing quad (texture coordinates 0: the
// corner's offset, turned and sized). Specks nearer than the first hide
// distance and beyond the second fade away.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec2 HideDistance; // nearest, farthest
uniform vec4 colourFactor;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 texCoord;
out vec4 speckColour;

void main()
{
    vec4 eye = viewMatrix * vec4(vertex.xyz, 1.0);
    eye.xy += uv0;
    gl_Position = projMatrix * eye;
    float distance = length(eye.xyz);
    float shown = HideDistance.y > HideDistance.x
                      ? smoothstep(0.0, max(HideDistance.x, 1.0), distance) *
                            (1.0 - smoothstep(HideDistance.x, HideDistance.y, distance))
                      : 1.0;
    speckColour = colour * colourFactor * vec4(1.0, 1.0, 1.0, shown);
    texCoord = uv1;
}

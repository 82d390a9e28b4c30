#version 330

// An impostor card: every vertex carries the card's place, its atlas
// coordinates and, in texture set 1, its corner's offset: across (x) along
// the camera's right and upward (z) along the world's +z.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 atlasCoord;

void main()
{
    vec3 right = normalize(vec3(viewMatrix[0][0], viewMatrix[1][0], viewMatrix[2][0]));
    vec3 corner = vertex.xyz + right * uv1.x + vec3(0.0, 0.0, uv1.y);
    gl_Position = projMatrix * viewMatrix * vec4(corner, 1.0);
    atlasCoord = uv0;
}

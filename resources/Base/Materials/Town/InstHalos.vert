#version 330

// A lamp halo: every vertex carries the lamp's place; texture set 0 is the
// quad's corner (0..1), texture set 1 the group's size, its shift toward the
// camera and the distance from which the halo keeps its size on screen.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec3 uv1;

out vec2 haloCoord;
out vec4 haloColour;

void main()
{
    float size = uv1.x;
    float shift = uv1.y;
    float unityDistance = uv1.z;
    vec4 eye = viewMatrix * vec4(vertex.xyz, 1.0);
    float distance = max(length(eye.xyz), 0.001);
    // Toward the camera, so that the lamp's own shape does not hide it.
    eye.xyz *= max(1.0 - shift / distance, 0.0);
    float grow = unityDistance > 0.0 ? max(distance / unityDistance, 1.0) : 1.0;
    eye.xy += (uv0 * 2.0 - 1.0) * vec2(1.0, -1.0) * size * grow;
    gl_Position = projMatrix * eye;
    haloCoord = uv0;
    haloColour = colour;
}

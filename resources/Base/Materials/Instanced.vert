#version 330

// Three rows of each instance's world matrix; room for 256 instances, the
// most one batch holds.
uniform vec4 worldMatrix3x4Array[768];
uniform mat4 viewProjMatrix;

in vec4 vertex;
in vec2 uv0;
// The instance number of the vertex.
in float uv1;

out vec2 texCoord;

void main()
{
    int row = int(uv1 + 0.5) * 3;
    vec4 world = vec4(dot(worldMatrix3x4Array[row], vertex),
                      dot(worldMatrix3x4Array[row + 1], vertex),
                      dot(worldMatrix3x4Array[row + 2], vertex),
                      1.0);
    gl_Position = viewProjMatrix * world;
    texCoord = uv0;
}

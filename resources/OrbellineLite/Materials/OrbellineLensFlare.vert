#version 330

// The flare's corner in pixels about its centre, turned and scaled.
uniform mat4 m4Rotation;
// The flare's centre in pixels from the viewport's top-left corner.
uniform vec3 position;
uniform vec4 viewportSize;

in vec4 vertex;
in vec4 uv0;

out vec2 texturePosition;

void main()
{
    vec2 pixel = position.xy + (m4Rotation * vec4(vertex.xy, 0.0, 1.0)).xy;
    gl_Position = vec4(pixel.x / viewportSize.x * 2.0 - 1.0, 1.0 - pixel.y / viewportSize.y * 2.0, 0.0, 1.0);
    texturePosition = uv0.xy;
}

#version 330

// A glint over the snow: its four vertices carry its place and its tilted
// normal; texture coordinate 0 is the corner of its camera-facing quad.
// sparkleParams: size, visible-angle sharpness, brightness factor and
// orthographic factor (0: the view ray runs from the eye to the glint, 1: it
// is the camera's forward direction). A glint shines only when the view ray
// is near the mirror direction of the light (lightDirection: where the light
// travels) off its normal.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec3 cameraPosition;
uniform vec4 sparkleParams;
uniform vec3 lightDirection;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 cornerCoord;
out float shine;

void main()
{
    vec3 forward = -vec3(viewMatrix[0][2], viewMatrix[1][2], viewMatrix[2][2]);
    vec3 toGlint = normalize(mix(normalize(vertex.xyz - cameraPosition), forward, sparkleParams.w));
    vec3 mirrored = reflect(normalize(lightDirection), normalize(normal));
    float towardsEye = max(dot(mirrored, -toGlint), 0.0);
    shine = clamp(pow(towardsEye, sparkleParams.y) * sparkleParams.z, 0.0, 1.0);

    vec4 eye = viewMatrix * vec4(vertex.xyz, 1.0);
    eye.xy += (uv0 - vec2(0.5)) * sparkleParams.x;
    gl_Position = projMatrix * eye;
    cornerCoord = uv0;
}

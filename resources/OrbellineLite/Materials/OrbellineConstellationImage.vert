#version 330

// A constellation's artwork: the image brightness the sky eases frame by
// frame, fuller towards the middle of the view (brightnessParams: minimum
// and maximum brightness, then the angles in radians where the view's
// light is least and full).
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 v3CameraDir;
uniform float fixedBrightness;
uniform vec4 brightnessParams;

in vec4 vertex;
in vec4 uv0;
in vec4 colour;

out vec2 texturePosition;
out vec4 imageColour;

void main()
{
    gl_Position = worldViewProj * vertex;
    texturePosition = uv0.xy;
    vec3 direction = normalize((world * vertex).xyz);
    float angle = acos(clamp(dot(direction, normalize(v3CameraDir)), -1.0, 1.0));
    float span = max(brightnessParams.z - brightnessParams.w, 1e-4);
    float towardsView = clamp((brightnessParams.z - angle) / span, 0.0, 1.0);
    imageColour = colour * fixedBrightness * mix(0.6, 1.0, towardsView);
}
